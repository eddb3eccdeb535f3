#pragma once
// Qt's own texts (the colour dialog, the standard buttons, the context menu
// of a text field) in the language of the running locale, from the
// catalogues installed with Qt (on Debian, qt6-translations-l10n).

class QCoreApplication;
class QLocale;
class QObject;

namespace toolkit {

// Installs on the application Qt's catalogue for the locale and, beneath
// it, the one for its language's main variant, which fills what a regional
// catalogue lacks (Portugal's has no standard buttons; Brazil's has).
// Gives the object that holds them, owned by the application; deleting it
// takes them out again. nullptr when Qt has no catalogue for the language,
// and its texts stay in English.
QObject* InstallQtTranslations(QCoreApplication& application, const QLocale& locale);

} // namespace toolkit
