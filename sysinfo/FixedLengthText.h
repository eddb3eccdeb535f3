// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A text of a fixed number of characters, as a fixed-length string variable
// keeps it: assigning pads on the right with blanks (or cuts), and a platform
// call that writes a NUL-ended text into it leaves every character behind
// that NUL as it was.

#include <QString>

class FixedLengthText {
public:
    // Starts as length NUL characters.
    explicit FixedLengthText(int length);

    int length() const { return m_length; }
    const QString& text() const { return m_text; }
    // The text before the first NUL (all of it when there is none).
    QString beforeFirstNul() const;

    void assign(const QString& text);

    // Lends the text to a platform call as a UTF-8 buffer, at least
    // length() bytes long, and takes back whatever the call left in it.
    // Returns the call's result.
    template <typename Call>
    auto lendTo(Call&& call)
    {
        QByteArray buffer = m_text.toUtf8();
        const auto result = call(buffer.data());
        assign(QString::fromUtf8(buffer));
        return result;
    }

private:
    int m_length;
    QString m_text;
};

// text without leading and trailing blanks (spaces only, as a fixed-length
// text is padded with them).
QString TrimBlanks(const QString& text);
