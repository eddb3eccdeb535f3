// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/Fonts.h"

#include "platform/toolkit/Rounding.h"

#include <QFontDatabase>
#include <QStringList>

#include <algorithm>

namespace toolkit {

namespace {

// Whether the system has the family itself, by Qt's list of what is
// installed, which names a family that several foundries make as
// "family [foundry]". QFontDatabase::hasFamily would also ask fontconfig
// what it substitutes for the name, running its whole configuration each
// time: about a million instructions a name, all before the window shows.
bool IsInstalled(const QStringList& installed, const QString& family)
{
    const QString ofAFoundry = family + QStringLiteral(" [");
    return std::any_of(installed.cbegin(), installed.cend(), [&](const QString& name) {
        return name.compare(family, Qt::CaseInsensitive) == 0 || name.startsWith(ofAFoundry, Qt::CaseInsensitive);
    });
}

// The named family when the system has it, else the first stand-in it
// has, else the family's name (Qt then matches by the style hint). One
// family, not the list: Qt gives a font of several families, on its first
// use, fallbacks from every family the system has, and on Windows it reads
// the names of each of those fonts to list them (some 40 ms of the start
// under Wine). A text with a character none of the font's glyphs cover
// still gets those fallbacks, when it first needs them.
QString FirstPresent(const QStringList& families)
{
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : families)
        if (IsInstalled(installed, family))
            return family;
    return families.constFirst();
}

QStringList FamiliesOf(FontFamily family)
{
    switch (family) {
    case FontFamily::Dialog:
        return {QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    case FontFamily::Verdana:
        // DejaVu Sans shares Verdana's wide, open shapes.
        return {QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")};
    case FontFamily::Tahoma:
        return {QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    }
    return {};
}

} // namespace

QFont ProgramFont(FontFamily family, double points, bool bold)
{
    QFont font;
    font.setFamily(FirstPresent(FamiliesOf(family)));
    font.setStyleHint(QFont::SansSerif);
    // Sizes are given at 96 dpi; pixels keep the layout the same on
    // screens whose logical dpi differs.
    font.setPixelSize(RoundToInt32(points * 96.0 / 72.0));
    font.setBold(bold);
    return font;
}

} // namespace toolkit
