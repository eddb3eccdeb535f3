#include "platform/toolkit/Fonts.h"

#include "platform/toolkit/Rounding.h"

#include <QStringList>

namespace toolkit {

QFont DesignFont(FontFamily family, double points, bool bold)
{
    QFont font;
    switch (family) {
    case FontFamily::Dialog:
        font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                          QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
        break;
    case FontFamily::Verdana:
        // DejaVu Sans shares Verdana's wide, open shapes.
        font.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"),
                          QStringLiteral("Liberation Sans")});
        break;
    case FontFamily::Tahoma:
        font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"),
                          QStringLiteral("DejaVu Sans")});
        break;
    }
    font.setStyleHint(QFont::SansSerif);
    // Sizes are designed at 96 dpi; pixels keep the layout the same on
    // screens whose logical dpi differs.
    font.setPixelSize(RoundToInt32(points * 96.0 / 72.0));
    font.setBold(bold);
    return font;
}

} // namespace toolkit
