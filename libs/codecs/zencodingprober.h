#ifndef ZENCODINGPROBER_H
#define ZENCODINGPROBER_H

#include "zpanelkit_codecs_export.h"

#include <QByteArray>
#include <QString>

/**
 * Guessing the encoding of a text.
 *
 * A prober type names the family of encodings a guess is made among; the text is fed in pieces
 * and encoding() tells the best candidate so far. The guess rests on byte-order marks, UTF-8
 * and UTF-16 validity and, for the single-byte families, on which of the family's encodings
 * gives the fewest unassigned or control characters.
 */
class ZCODECS_EXPORT ZEncodingProber
{
public:
    enum ProberType {
        None = 0,
        Universal,
        Arabic,
        Baltic,
        CentralEuropean,
        ChineseSimplified,
        ChineseTraditional,
        Cyrillic,
        Greek,
        Hebrew,
        Japanese,
        Korean,
        Thai,
        Turkish,
        Unicode,
        WesternEuropean,
    };

    explicit ZEncodingProber(ProberType type = Universal);

    /// The prober type for a script name of ZCharsets::encodingsByScript(); None without one.
    static ProberType proberTypeForName(const QString &scriptName);
    /// The translated script name of @p type ("Universal" for Universal, empty for None).
    static QString nameForProberType(ProberType type);

    ProberType proberType() const { return m_type; }
    void setProberType(ProberType type);
    void reset();

    /// Adds a piece of the text (at most the first 64 KiB in total are looked at).
    void feed(const QByteArray &data);

    /// The best guess so far, an encoding name of ZCharsets; "UTF-8" for empty or ASCII text.
    QString encoding() const;
    /// How sure the guess is, between 0 and 1.
    float confidence() const;

private:
    ProberType m_type;
    QByteArray m_data;
};

#endif
