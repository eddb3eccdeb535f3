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
    // How long a notice stays.
    static constexpr int ShownForMs = 6000;

    // Covers under, takes its look and stays hidden until show(text).
    explicit Notice(Label& under);

    // Shows text for ShownForMs from now, in place of any notice shown.
    void show(const QString& text);

private:
    QTimer m_ending;
};

} // namespace toolkit
