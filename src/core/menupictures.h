#pragma once
// The pictures of the main menu and its forms, drawn in code: the 26 program tiles, the eight
// quick-access icons, the close picture and the stand-in logo.
#include <QPixmap>
#include <QString>

namespace kc {

QPixmap tilePicture(int tile, const QString& caption, const QSize& size, bool hover = false);
QPixmap iconPicture(int icon, const QSize& size);  // icons 81..88
QPixmap closePicture(int size);
QPixmap logoPlaceholder(const QSize& size);
QColor tileColour(int tile);

}  // namespace kc
