// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts in the window's language: the colour dialog the gauges open
// shows its buttons and labels in Portuguese once Qt's catalogue is loaded.

#include "platform/toolkit/ColorDialog.h"
#include "shell/QtTranslations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(QtTranslations, TheColourDialogSpeaksPortuguese)
{
    ASSERT_TRUE(QtTranslations::Install(*QCoreApplication::instance()));

    QWidget owner;
    toolkit::ColorDialog dialog(&owner);
    QStringList texts;
    QTimer::singleShot(0, [&] {
        auto* open = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(open, nullptr);
        for (const QAbstractButton* button : open->findChildren<QAbstractButton*>())
            texts.append(button->text());
        for (const QLabel* label : open->findChildren<QLabel*>())
            texts.append(label->text());
        open->reject();
    });
    dialog.ShowColor();

    EXPECT_TRUE(texts.contains(QStringLiteral("Cancelar"))) << texts.join(u'|').toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("Cancel"))) << texts.join(u'|').toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("&Basic colors"))) << texts.join(u'|').toStdString();
}

} // namespace
