// Qt's own dialogs and menus speak the running locale's language once its
// catalogue is installed: the colour dialog's buttons and a text field's
// context menu, as the program shows them.

#include "platform/toolkit/ColorDialog.h"
#include "platform/toolkit/QtTranslations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The caption of the colour dialog's Cancel button, read while it is open.
QString colourDialogCancelCaption()
{
    QWidget owner;
    toolkit::ColorDialog dialog(&owner);
    QString caption;
    QTimer::singleShot(0, [&] {
        auto* open = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        if (!open)
            return;
        if (const auto* buttons = open->findChild<QDialogButtonBox*>())
            caption = buttons->button(QDialogButtonBox::Cancel)->text();
        open->reject();
    });
    dialog.ShowColor();
    return caption;
}

// The entries of a text field's context menu, without their shortcuts.
QStringList contextMenuEntries()
{
    QLineEdit field;
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList captions;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            captions << action->text().section(QLatin1Char('\t'), 0, 0);
    return captions;
}

TEST(QtTranslations, DialogsAndContextMenusSpeakTheLocalesLanguage)
{
    struct Language {
        const char* locale;
        const char* cancel;
        const char* copy;
    };
    const Language languages[] = {
        {"pt_BR", "Cancelar", "&Copiar"},
        {"pt_PT", "Cancelar", "&Copiar"},
        {"en_US", "Cancel", "&Copy"},
    };
    for (const Language& language : languages) {
        SCOPED_TRACE(language.locale);
        const std::unique_ptr<QObject> installed(
            toolkit::InstallQtTranslations(*QApplication::instance(), QLocale(QLatin1String(language.locale))));
        EXPECT_EQ(colourDialogCancelCaption(), QString::fromUtf8(language.cancel));
        const QStringList entries = contextMenuEntries();
        EXPECT_TRUE(entries.contains(QString::fromUtf8(language.copy))) << entries.join(", ").toStdString();
    }
}

TEST(QtTranslations, ALanguageQtHasNoCatalogueForInstallsNothing)
{
    EXPECT_EQ(toolkit::InstallQtTranslations(*QApplication::instance(), QLocale(QLocale::Icelandic)), nullptr);
    EXPECT_TRUE(QApplication::instance()->findChildren<QTranslator*>().isEmpty());
    EXPECT_EQ(colourDialogCancelCaption(), QStringLiteral("Cancel"));
}

} // namespace
