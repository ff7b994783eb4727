#pragma once
// Picture controls of other classes than KitPicture. A template names a
// picture's class; a library that provides a picture class (the GL picture
// of kit/gl) registers a maker for it, and a class without one is built as
// a plain KitPicture, which draws the same display list.
#include <QString>

#include <functional>

class QWidget;

namespace quelmar::kit {

class KitDialog;
class KitPicture;

using PictureMaker = std::function<KitPicture*(KitDialog* dialog, int id, QWidget* parent)>;

// The template classes built as picture controls.
bool IsPictureClass(const QString& cls);
void RegisterPictureClass(const QString& cls, PictureMaker maker);
KitPicture* MakePicture(const QString& cls, KitDialog* dialog, int id, QWidget* parent);

}  // namespace quelmar::kit
