/*
 * Keeps a map from class name to maker and builds picture controls through it: registering a name
 * again replaces its maker, and MakePicture looks the name up for each control.
 */
#include "kit/gui/picture_classes.h"

#include <map>

#include "kit/gui/kit_picture.h"

namespace quelmar::kit {

namespace {

std::map<QString, PictureMaker>& Makers() {
  static std::map<QString, PictureMaker> makers;
  return makers;
}

}  // namespace

bool IsPictureClass(const QString& cls) {
  return cls == QStringLiteral("KitPicture") || cls == QStringLiteral("KitGLPicture") ||
         Makers().count(cls) > 0;
}

void RegisterPictureClass(const QString& cls, PictureMaker maker) {
  Makers()[cls] = std::move(maker);
}

KitPicture* MakePicture(const QString& cls, KitDialog* dialog, int id, QWidget* parent) {
  auto it = Makers().find(cls);
  if (it != Makers().end() && it->second) {
    // A maker may return null; the plain KitPicture below then takes its place.
    if (KitPicture* p = it->second(dialog, id, parent)) return p;
  }
  return new KitPicture(dialog, id, parent);
}

}  // namespace quelmar::kit
