// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A label as the window's layout places it: text colour and background as
// &H00BBGGRR values, transparent (the container shows through) or opaque
// (the label fills its rectangle with its background), an optional single
// border, and a click. Its place and size can be read and written in twips;
// the widget snaps them to whole pixels and reports back what it took.

#include "platform/toolkit/VbColor.h"

#include <QLabel>

namespace toolkit {

class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);

    void setForeColor(VbColor color);
    VbColor foreColor() const { return m_foreColor; }
    void setBackColor(VbColor color);
    VbColor backColor() const { return m_backColor; }
    void setOpaque(bool opaque);
    bool isOpaque() const { return m_opaque; }
    // The three at once.
    void setColors(VbColor fore, VbColor back, bool opaque);
    void setSingleBorder(bool border);
    // A one-line text wider than the part of the label its container shows
    // is drawn in a smaller size of the label's font until it fits, instead
    // of being cut.
    void setShrinkToFit(bool shrink);
    // The font the text is drawn in: the label's own, or the smaller size
    // that a shrinking label has chosen.
    QFont drawnFont() const;
    // What a screen reader reads for the label: pattern with %1 replaced by
    // the text shown at the moment it is read, so that a bare figure carries
    // its meaning ("Carga da CPU: %1 %"). Nothing on screen changes.
    void setSpokenForm(const QString& pattern);
    QString spokenText() const;

    double topTwips() const;
    double leftTwips() const;
    double widthTwips() const;
    double heightTwips() const;
    void setTopTwips(double twips);
    void setLeftTwips(double twips);
    void setWidthTwips(double twips);
    void setHeightTwips(double twips);

signals:
    void clicked();

protected:
    // A label takes its own presses, so a click on it is not a click on the
    // box that holds it.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void applyColors();
    // The part of the contents that the container leaves in view: a label
    // may reach past its container's edge.
    QRect shownContents() const;

    VbColor m_foreColor = SystemButtonText;
    VbColor m_backColor = SystemButtonFace;
    bool m_opaque = true;
    bool m_shrinkToFit = false;
    // The size a shrinking label chose, and for what.
    struct FittedText {
        QString text;
        QFont font;
        int roomWidth = -1;
        QFont drawn;
    };
    mutable FittedText m_fitted;
    QString m_spokenForm;
};

} // namespace toolkit
