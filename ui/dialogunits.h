#pragma once

#include <QFont>
#include <QRect>
#include <QString>

namespace quillmere {

// The font a template names, or its metric twin where the named family is not
// installed (Liberation Serif and Sans are drawn to the widths of Times New
// Roman and Arial, so a layout made for one fits the other). Sized in pixels
// as the Windows dialog manager sizes it: point size * dpi / 72, rounded.
QFont dialogFont(const QString &family, int nPointSize, int nLogicalDpiY);

// The horizontal and vertical dialog base units of a font.
struct DialogBaseUnits
{
    int cx = 0; // average width of A-Z a-z, rounded
    int cy = 0; // font height

    static DialogBaseUnits of(const QFont &font);

    // Dialog units to pixels: x * cx / 4 and y * cy / 8, rounded like MulDiv.
    int toPixelsX(int nUnits) const;
    int toPixelsY(int nUnits) const;
    QRect toPixels(int x, int y, int cx, int cy) const;
};

} // namespace quillmere
