// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A short notice over a label: for a few seconds it covers the label with
// the same look and its own text, then goes and leaves the label's own text
// in view. Screen readers announce it as a notification each time it shows.

#include "platform/toolkit/Label.h"

#include <QTimer>

namespace toolkit {

class Notice : public Label {
    Q_OBJECT
public:
    // How long a notice stays unless told otherwise.
    static constexpr int ShownForMs = 6000;

    // Hidden over under until the first showNotice().
    explicit Notice(Label& under);

    // Shows text for the time a notice stays, from now, in place of any
    // notice shown.
    void showNotice(const QString& text);
    // How long a notice stays from its showNotice(), in milliseconds.
    void setShownForMs(int milliseconds) { m_ending.setInterval(milliseconds); }
    int shownForMs() const { return m_ending.interval(); }

private:
    // The label's place and look as they are now.
    void coverLabel();

    Label& m_under;
    QTimer m_ending;
};

} // namespace toolkit
