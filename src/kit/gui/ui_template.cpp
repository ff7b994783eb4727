/*
 * Turns the XML of a dialog template into a tree of nodes and answers questions about it.
 * ParseUiTemplate finds the root widget and hands it to ReadWidget, which calls itself for nested
 * widgets and ReadProperty for their values. All of them share one forward-only reader, so each
 * must leave it at the end of the element it was given. Values stay text until the node's
 * accessors convert them, and geometry stays in the template's units until ScaledRect applies the
 * scale chosen at parsing.
 */
#include "kit/gui/ui_template.h"

#include <QXmlStreamReader>

#include <cmath>

namespace quelmar::kit {

namespace {

// Reads a <property> element (the reader stands on its start tag).
UiProperty ReadProperty(QXmlStreamReader& xml) {
  // The loop ends at the property's own end tag. kind is the tag of the value element; with
  // several of them the last one counts.
  UiProperty p;
  while (xml.readNextStartElement()) {
    p.kind = xml.name().toString();
    if (p.kind == "rect") {
      int v[4] = {0, 0, 0, 0};
      while (xml.readNextStartElement()) {
        QString n = xml.name().toString();
        int value = xml.readElementText().trimmed().toInt();
        if (n == "x")
          v[0] = value;
        else if (n == "y")
          v[1] = value;
        else if (n == "width")
          v[2] = value;
        else if (n == "height")
          v[3] = value;
      }
      p.rect = QRect(v[0], v[1], v[2], v[3]);
    } else if (p.kind == "font" || p.kind == "size" || p.kind == "palette") {
      // The element must still be consumed. Only its kind is kept, so Number on such a property
      // gives the fallback.
      xml.skipCurrentElement();
    } else {
      p.text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
    }
  }
  return p;
}

// Every branch must read its element to the end tag; otherwise the loop would take that tag for
// the end of this widget.
void ReadWidget(QXmlStreamReader& xml, UiNode& node) {
  node.cls = xml.attributes().value("class").toString();
  node.name = xml.attributes().value("name").toString();
  while (xml.readNextStartElement()) {
    QString tag = xml.name().toString();
    if (tag == "property") {
      // Taken before ReadProperty, which moves the reader off this start tag.
      QString key = xml.attributes().value("name").toString();
      node.props[key] = ReadProperty(xml);
    } else if (tag == "widget") {
      UiNode child;
      ReadWidget(xml, child);
      node.children.push_back(std::move(child));
    } else if (tag == "item") {
      QString text;
      while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("property") &&
            xml.attributes().value("name") == QLatin1String("text")) {
          text = ReadProperty(xml).text;
        } else {
          xml.skipCurrentElement();
        }
      }
      // Pushed even without a text, so that positions in the list match those in the template.
      node.items.push_back(text);
    } else {
      xml.skipCurrentElement();  // layouts, attributes, actions
    }
  }
}

}  // namespace

const UiProperty* UiNode::Prop(const QString& key) const {
  auto it = props.find(key);
  return it == props.end() ? nullptr : &it->second;
}

// The fallback is for an absent property only; an empty one gives its empty text.
QString UiNode::Text(const QString& key, const QString& fallback) const {
  const UiProperty* p = Prop(key);
  return p != nullptr ? p->text : fallback;
}

// A text that is no whole number, such as "1.5", gives the fallback as well.
int UiNode::Number(const QString& key, int fallback) const {
  const UiProperty* p = Prop(key);
  if (p == nullptr) return fallback;
  bool ok = false;
  int v = p->text.trimmed().toInt(&ok);
  return ok ? v : fallback;
}

// Once the property is there, anything but "true" is false, whatever the fallback.
bool UiNode::Bool(const QString& key, bool fallback) const {
  const UiProperty* p = Prop(key);
  if (p == nullptr) return fallback;
  return p->text.trimmed() == QLatin1String("true");
}

bool ParseUiTemplate(const QByteArray& bytes, UiTemplate& out, QString& error) {
  QXmlStreamReader xml(bytes);
  bool found = false;
  if (xml.readNextStartElement()) {
    if (xml.name() != QLatin1String("ui")) {
      error = "the root element is not <ui>";
      return false;
    }
    while (xml.readNextStartElement()) {
      if (xml.name() == QLatin1String("widget") && !found) {
        // The first widget under <ui> is the root; later ones are skipped.
        ReadWidget(xml, out.root);
        found = true;
      } else {
        xml.skipCurrentElement();
      }
    }
  }
  // Checked before found, so that a file cut short reports its XML error and not a missing widget.
  // out may be partly filled when the result is false.
  if (xml.hasError()) {
    error = QString("XML error at line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
    return false;
  }
  if (!found) {
    error = "the template holds no widget";
    return false;
  }
  if (out.root.Text("kitUnits").trimmed() == QLatin1String("dlu")) {
    out.scaleX = 1.5;
    out.scaleY = 1.625;
  }
  return true;
}

// Each number is rounded on its own, halves away from zero: in dialog units x 7 gives 10.5 and so
// 11, height 8 gives 13.
QRect ScaledRect(const UiTemplate& t, const QRect& r) {
  auto sx = [&](int v) { return static_cast<int>(std::lround(v * t.scaleX)); };
  auto sy = [&](int v) { return static_cast<int>(std::lround(v * t.scaleY)); };
  return QRect(sx(r.x()), sy(r.y()), sx(r.width()), sy(r.height()));
}

}  // namespace quelmar::kit
