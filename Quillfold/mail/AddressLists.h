#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// Reading mailbox texts as mail clients show them ("Name" <address>, several in one text, or a
// From menu's "Name – address") and writing the mailbox text handed back when setting a sender.
// Every comparison with a single character compares whole user-perceived characters (grapheme
// clusters): a CR LF pair is one character, equal to neither CR nor LF. Pure functions.

namespace kestrelay {

// The raw entries of an address list, split at ",", ";", LF and CR outside double quotes,
// untrimmed, empty entries kept. The empty list when the quoting is unbalanced.
QStringList splitAddressList(const QString &text);

// The display name of a mailbox's name part: a quoted name with \" and \\ escapes, or a plain
// name without quotes, backslashes, angle brackets or "@". None when empty or holding a control
// character.
std::optional<QString> parseDisplayName(const QString &text);

// Lower-cased address → display name, for every "Name <address>" entry of the list; an address
// written with two different names is left out.
QHash<QString, QString> displayNamesByAddress(const QString &addressList);

// The name a From menu shows for the sender, from a title "Name – address" or "Name <address>".
// None when the title is elided ("…" or a trailing "...") or names another address.
std::optional<QString> displayNameFromSenderMenuTitle(const QString &title, const QString &address);

// "Name" <address> with the name quoted and escaped, or the address alone when there is no
// usable name or the address is not valid.
QString senderMailbox(const QString &address, const std::optional<QString> &displayName);

} // namespace kestrelay
