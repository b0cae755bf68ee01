#pragma once

#include <QString>
#include <QStringView>
#include <QVarLengthArray>

#include <array>
#include <memory>
#include <optional>

// Token values for many recipients at the cost of the tokens a message uses. tokenValues builds
// every value a recipient has under every name a token can take; rendering a campaign needs the
// values of its few keys only, and those keys are the same for every recipient. So each key is
// worked out once (TokenKeySource), and a recipient's values are read when asked for, as views
// into the recipient. The answers are those of tokenValues(recipient).value(foldedKey).

namespace kestrelay {

struct Recipient;

// The standard values a token can stand for.
enum class StandardValue { fullName, firstName, lastName, title, email, company, customerNumber };

// Where the value of one token key comes from, in the precedence of tokenValues: a synonym of a
// standard value always; else the recipient's own field under the key (even an empty one); else
// a translated name of a standard token.
struct TokenKeySource
{
    QString foldedKey;
    std::optional<StandardValue> synonym;
    std::optional<StandardValue> translatedName;

    // From a key as written in a template (trimmed or not).
    static TokenKeySource of(QStringView key);
};

// One recipient's values, each worked out on first use. Views stay valid while the recipient
// does and this object lives. One thread; made per recipient.
class RecipientTokenValues
{
public:
    explicit RecipientTokenValues(const Recipient &recipient);
    ~RecipientTokenValues();
    RecipientTokenValues(const RecipientTokenValues &) = delete;
    RecipientTokenValues &operator=(const RecipientTokenValues &) = delete;

    QStringView value(const TokenKeySource &key);
    QStringView standardValue(StandardValue value);

    // What a recipient's field names give, worked out once for every recipient that has the
    // same names (most recipients of a list do).
    struct FieldLayout;

private:
    QStringView fieldValue(qsizetype index) const;
    template<typename Indexes>
    QStringView firstNonBlankField(const Indexes &candidates) const;
    void splitName();

    const Recipient &m_recipient;
    std::shared_ptr<const FieldLayout> m_layout;
    // The recipient's field values in the map's order.
    QVarLengthArray<const QString *, 16> m_fieldValues;
    std::array<std::optional<QStringView>, 7> m_standard;
    bool m_nameSplit = false;
    QStringView m_splitFirst;
    QStringView m_splitLast;
    // The parts of a name that cannot be views into it (its words are joined anew).
    QString m_ownedFirst;
    QString m_ownedLast;
};

} // namespace kestrelay
