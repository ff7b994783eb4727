#pragma once
// The kit's reader of dialog templates: the part of Qt Designer's .ui XML
// that the kit's dialogs use. A template is a QDialog (or QWidget) with
// absolutely placed controls (layouts are not read); each control the
// program addresses carries the dynamic property kitId. The root may carry
// kitUnits "dlu": geometry is then in dialog units, 1.5 px across and
// 1.625 px down.
#include <QByteArray>
#include <QRect>
#include <QString>

#include <map>
#include <vector>

namespace quelmar::kit {

struct UiProperty {
  QString kind;  // string, number, double, bool, rect, enum, set, cstring
  QString text;  // the value of every kind but rect
  QRect rect;
};

struct UiNode {
  QString cls;
  QString name;
  std::map<QString, UiProperty> props;
  std::vector<QString> items;  // <item> texts of combos and lists
  std::vector<UiNode> children;

  const UiProperty* Prop(const QString& key) const;
  QString Text(const QString& key, const QString& fallback = QString()) const;
  int Number(const QString& key, int fallback) const;
  bool Bool(const QString& key, bool fallback) const;
};

struct UiTemplate {
  UiNode root;
  double scaleX = 1.0;  // pixels per geometry unit
  double scaleY = 1.0;
};

// False, with the reason in error, when the XML is malformed or its root is
// not a widget.
bool ParseUiTemplate(const QByteArray& xml, UiTemplate& out, QString& error);

// Geometry in pixels.
QRect ScaledRect(const UiTemplate& t, const QRect& r);

}  // namespace quelmar::kit
