// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Qt's own texts in the window's language. The colour dialog's labels and
// buttons come from Qt, in English unless Qt's catalogue is loaded; the
// window speaks Brazilian Portuguese whatever the user's locale, so they
// must too.

class QCoreApplication;

namespace QtTranslations {

// Loads Qt's Brazilian Portuguese catalogue (Debian's qt6-translations-l10n)
// from Qt's translations folder, or else from the translations folder beside
// the program, for the application's lifetime. Returns false when neither
// has it; Qt's texts then stay in English.
bool Install(QCoreApplication& application);

} // namespace QtTranslations
