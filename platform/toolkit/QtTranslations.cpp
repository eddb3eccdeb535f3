#include "platform/toolkit/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace toolkit {

QObject* InstallQtTranslations(QCoreApplication& application, const QLocale& locale)
{
    auto* installed = new QObject(&application);
    const QLocale mainVariant(locale.language(), locale.script(), QLocale::AnyTerritory);
    // Installed last, searched first: the locale's own catalogue.
    QList<QLocale> catalogues{mainVariant};
    if (mainVariant.name() != locale.name())
        catalogues.append(locale);
    bool any = false;
    for (const QLocale& language : catalogues) {
        auto* catalogue = new QTranslator(installed);
        // "qt" names, for each language, the catalogue that pulls in the
        // modules' own (qtbase and the rest).
        if (catalogue->load(language, QStringLiteral("qt"), QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath))
            && QCoreApplication::installTranslator(catalogue))
            any = true;
        else
            delete catalogue;
    }
    if (any)
        return installed;
    delete installed;
    return nullptr;
}

} // namespace toolkit
