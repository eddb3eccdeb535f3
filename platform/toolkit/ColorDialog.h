// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The colour dialog control: set its title, flags and colour, then call
// ShowColor, which is modal. With CancelError set, cancelling throws
// DialogCancelled, so the calling handler ends with nothing changed.

#include "platform/toolkit/VbColor.h"

#include <QObject>
#include <QString>

#include <exception>

class QWidget;

namespace toolkit {

struct DialogCancelled : std::exception {
    const char* what() const noexcept override { return "colour dialog cancelled"; }
};

// Flags of ShowColor.
inline constexpr int cdlCCRGBInit = 1;   // open with Color selected
inline constexpr int cdlCCFullOpen = 2;  // open with the custom-colour part shown

class ColorDialog : public QObject {
    Q_OBJECT
public:
    explicit ColorDialog(QWidget* owner);

    QString DialogTitle;
    int Flags = 0;
    VbColor Color = 0;
    bool CancelError = false;

    // Shows the dialog modally over the owner. On OK, Color holds the chosen
    // colour; on cancel, Color is unchanged and DialogCancelled is thrown
    // when CancelError is set.
    void ShowColor();

private:
    QWidget* m_owner;
};

} // namespace toolkit
