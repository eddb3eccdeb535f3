// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace QtTranslations {

bool Install(QCoreApplication& application)
{
    // Qt's own folder where Qt is installed system-wide; the translations
    // folder beside the program where it travels with its own Qt (Windows).
    const QString folders[] = {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                               QCoreApplication::applicationDirPath() + QStringLiteral("/translations")};
    // Owned by the application, so it lives as long as the texts it translates.
    auto* translator = new QTranslator(&application);
    for (const QString& folder : folders)
        if (translator->load(QStringLiteral("qtbase_pt_BR"), folder))
            return QCoreApplication::installTranslator(translator);
    delete translator;
    return false;
}

} // namespace QtTranslations
