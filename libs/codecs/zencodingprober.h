// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZENCODINGPROBER_H
#define ZENCODINGPROBER_H

#include "zpanelkit_codecs_export.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class ZEncodingProberPrivate;

/**
 * Guessing the encoding of a text.
 *
 * A prober type names the family of encodings a guess is made among; the text is fed in pieces
 * and encoding() tells the best candidate so far. Byte-order marks and strictly valid UTF-8
 * (no overlong forms, no surrogates, nothing beyond U+10FFFF) are recognised first, whatever
 * the type; otherwise the system's character-set detector (uchardet) is asked over every
 * encoding it knows. Universal takes its answer; a family type keeps it when it belongs to the
 * family and otherwise takes the family's encoding that decodes the text most plausibly, with
 * a lower confidence. Every answer is checked by decoding the text, and an encoding of the
 * same family that decodes it into clearly more plausible text is preferred.
 *
 * A prober is a value: copies are independent of each other.
 */
class ZCODECS_EXPORT ZEncodingProber
{
public:
    /// The family of encodings a guess is made among.
    enum ProberType {
        /// No prober (for scripts without one); a prober of this type guesses as Universal.
        None = 0,
        Universal, ///< every encoding the detector knows
        Arabic, ///< the encodings of ZCharsets' "Arabic" script
        Baltic, ///< the encodings of "Baltic"
        CentralEuropean, ///< the encodings of "Central European"
        ChineseSimplified, ///< the encodings of "Chinese Simplified"
        ChineseTraditional, ///< the encodings of "Chinese Traditional"
        Cyrillic, ///< the encodings of "Cyrillic"
        Greek, ///< the encodings of "Greek"
        Hebrew, ///< the encodings of "Hebrew"
        Japanese, ///< the encodings of "Japanese"
        Korean, ///< the encodings of "Korean"
        Thai, ///< the encodings of "Thai"
        Turkish, ///< the encodings of "Turkish"
        Unicode, ///< UTF-8, UTF-16 and UTF-32
        WesternEuropean, ///< the encodings of "Western European"
    };

    /// One reading of the text: an encoding, how sure it is, and what it makes of the text.
    struct Candidate
    {
        QString encoding; ///< a ZCharsets name
        float confidence = 0.0f; ///< between 0 and 1, as confidence()
        /**
         * The first line of the text that the candidates of one candidates() list decode
         * differently, as this one decodes it (at most 200 characters); the first line with a
         * non-ASCII character for a list of one.
         */
        QString preview;
    };

    /// A prober of @p type, with no text fed yet.
    explicit ZEncodingProber(ProberType type = Universal);
    /// A prober of the same type holding the same text.
    ZEncodingProber(const ZEncodingProber &other);
    /// Takes over the type and the text of @p other.
    ZEncodingProber &operator=(const ZEncodingProber &other);
    ~ZEncodingProber();

    /// The prober type for a script name of ZCharsets::encodingsByScript(); None without one.
    static ProberType proberTypeForName(const QString &scriptName);
    /// The translated script name of @p type ("Universal" for Universal, empty for None).
    static QString nameForProberType(ProberType type);

    /// The family guesses are made among.
    ProberType proberType() const;
    /// Changes the family and forgets the text fed so far.
    void setProberType(ProberType type);
    /// Forgets the text fed so far.
    void reset();

    /// Adds a piece of the text (at most the first 64 KiB in total are looked at).
    void feed(const QByteArray &data);

    /**
     * The best guess so far, an encoding name of ZCharsets; "UTF-8" for empty or ASCII text.
     * Text with a byte-order mark or in valid UTF-8 gets the Unicode encoding whatever the type.
     */
    QString encoding() const;
    /**
     * How sure the guess is, between 0 and 1. Only text that every candidate would decode alike
     * (empty or ASCII text) or a valid byte-order mark gives 1. A guess from little evidence
     * (a few non-ASCII bytes), one that other encodings could equally well explain, and a
     * family's best candidate where the detector named an encoding of another family all get
     * clearly less.
     */
    float confidence() const;

    /**
     * The encodings that read the text without error, best first: encoding() with
     * confidence() first, then the others of the family (of every encoding for Universal, or
     * of candidateEncodings()), each less sure than the one before; encodings that decode the
     * text exactly as a better one does are left out. At most @p maximum (at least 1).
     */
    QList<Candidate> candidates(int maximum = 5) const;

    /**
     * Restricts guesses to @p encodings (ZCharsets names; unknown ones are ignored): encoding()
     * is the detector's answer when it is one of them, else the one of them that reads the
     * text most plausibly. Empty (the default): no restriction.
     */
    void setCandidateEncodings(const QStringList &encodings);
    /// See setCandidateEncodings().
    QStringList candidateEncodings() const;

private:
    const std::unique_ptr<ZEncodingProberPrivate> d;
};

#endif
