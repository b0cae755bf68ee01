/*
 * Finds the role of a contact file's column from its heading. The heading is reduced to a key of
 * bare letters and digits and looked up in a hash filled from a table of known spellings, whose
 * keys are made by the same function, so heading and spelling meet whenever they reduce alike.
 * Only when that lookup misses is the heading tried as the title of a standard field, whose name a
 * second, smaller hash turns into a role. A heading that passes neither step has no role, which
 * callers see as an empty optional.
 */
#include "contacts/HeaderRecognition.h"

#include "foundation/TextRules.h"
#include "model/ContactFieldNames.h"

#include <QHash>

#include <initializer_list>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

using Kind = ContactImportStandardColumnKind;

// One role with the spellings that lead to it. An initializer_list does not own its elements, so
// an entry is valid only while the arrays behind it exist; entries belong in a static table like
// the one below, not in a temporary that is kept for later.
struct SynonymEntry
{
    Kind kind;
    std::initializer_list<const char16_t *> synonyms;
};

// Written as people head their columns; spaces, accents and punctuation do not matter because
// both sides go through headerSynonymKey.
const std::initializer_list<SynonymEntry> &headerSynonymTable()
{
    // Static because callers receive a reference and go on to read the nested lists through it.
    // Spellings that reduce to one key, such as "id de cliente" and "id. de cliente", may stand
    // side by side: both become "iddecliente" and fill the same slot of the hash.
    static const std::initializer_list<SynonymEntry> table = {
        {Kind::email,
         {u"email",
          u"e-mail",
          u"mail",
          u"email address",
          u"e-post",
          u"epost",
          u"mejl",
          u"correo",
          u"correo electrónico",
          u"correo electronico",
          u"dirección de correo",
          u"direccion de correo",
          u"e-mail-adresse",
          u"emailadresse",
          u"adresse e-mail",
          u"adresse email",
          u"courriel",
          u"e-mailadres",
          u"emailadres",
          u"メール",
          u"メールアドレス",
          u"電子メール",
          u"eメール",
          u"endereço de e-mail",
          u"indirizzo email",
          u"indirizzo e-mail",
          u"이메일",
          u"이메일 주소",
          u"전자 메일",
          u"电子邮件",
          u"电子邮箱",
          u"邮箱",
          u"電子郵件",
          u"電子郵件地址",
          u"電郵"}},
        {Kind::fullName,
         {u"name",
          u"namn",
          u"contact",
          u"contact name",
          u"kontakt",
          u"full name",
          u"fullständigt namn",
          u"nombre completo",
          u"nombre y apellidos",
          u"contacto",
          u"persona de contacto",
          u"vollständiger name",
          u"kontaktperson",
          u"nom complet",
          u"naam",
          u"volledige naam",
          u"contactpersoon",
          u"氏名",
          u"名前",
          u"お名前",
          u"姓名",
          u"フルネーム",
          u"nome completo",
          u"contato",
          u"contatto",
          u"성명",
          u"전체 이름",
          u"全名"}},
        {Kind::firstName,
         {u"first name", u"firstname", u"förnamn", u"fornamn", u"nombre", u"nombres", u"vorname", u"prénom", u"prenom",
          u"voornaam", u"名", u"下の名前", u"nome", u"primeiro nome", u"이름"}},
        {Kind::lastName,
         {u"last name", u"lastname", u"surname", u"efternamn", u"apellido", u"apellidos", u"nachname", u"familienname",
          u"nom", u"nom de famille", u"achternaam", u"familienaam", u"姓", u"苗字", u"sobrenome", u"cognome", u"성",
          u"姓氏"}},
        {Kind::title, {u"title",      u"job title",    u"position", u"titel",
                       u"befattning", u"cargo",        u"puesto",   u"berufsbezeichnung",
                       u"funktion",   u"fonction",     u"poste",    u"titre",
                       u"functie",    u"functietitel", u"役職",     u"職位",
                       u"ruolo",      u"qualifica",    u"직함",     u"직책",
                       u"职务",       u"职位",         u"職稱"}},
        {Kind::company,
         {u"company",      u"företag",      u"foretag",     u"organisation", u"organization", u"kund",  u"empresa",
          u"organización", u"organizacion", u"compañía",    u"compania",     u"unternehmen",  u"firma", u"entreprise",
          u"société",      u"societe",      u"bedrijf",     u"bedrijfsnaam", u"organisatie",  u"会社",  u"会社名",
          u"企業",         u"組織",         u"organização", u"azienda",      u"società",      u"회사",  u"회사명",
          u"公司",         u"公司名称",     u"公司名稱"}},
        {Kind::customerNumber,
         {u"kundnummer",
          u"kundnr",
          u"kund nr",
          u"kund-nr",
          u"customer number",
          u"customer id",
          u"client id",
          u"número de cliente",
          u"numero de cliente",
          u"id de cliente",
          u"id. de cliente",
          u"código de cliente",
          u"codigo de cliente",
          u"kundennummer",
          u"kundennr",
          u"kunden-nr",
          u"numéro client",
          u"numero client",
          u"numéro de client",
          u"numero de client",
          u"identifiant client",
          u"klantnummer",
          u"klantnr",
          u"klant nr",
          u"顧客番号",
          u"顧客コード",
          u"顧客id",
          u"número do cliente",
          u"código do cliente",
          u"numero cliente",
          u"codice cliente",
          u"고객 번호",
          u"고객번호",
          u"고객 코드",
          u"客户编号",
          u"客户号码",
          u"客戶編號"}},
        {Kind::sender,
         {u"avsändare",
          u"avsandare",
          u"avsändaradress",
          u"avsandaradress",
          u"från",
          u"fran",
          u"from",
          u"sender",
          u"remitente",
          u"dirección del remitente",
          u"direccion del remitente",
          u"de",
          u"absender",
          u"absenderadresse",
          u"expéditeur",
          u"expediteur",
          u"adresse de l’expéditeur",
          u"afzender",
          u"afzenderadres",
          u"差出人",
          u"送信者",
          u"差出人アドレス",
          u"remetente",
          u"endereço do remetente",
          u"mittente",
          u"보내는 사람",
          u"발신자",
          u"发件人",
          u"发件人地址",
          u"寄件者",
          u"寄件者地址"}},
    };
    return table;
}

// Turns the table inside out, from role with spellings to key with role, so a heading costs one
// hash lookup instead of a walk through all the spellings.
const QHash<QString, Kind> &standardColumnKindsBySynonymKey()
{
    // A function-local static is initialised exactly once even when two parse tasks get here
    // first at the same time.
    static const QHash<QString, Kind> kinds = [] {
        QHash<QString, Kind> map;
        // insert replaces the value of a key that is already there. Within one entry that changes
        // nothing, but a key listed under two roles would silently go to the later entry, so check
        // a new spelling against the other roles first.
        for (const SynonymEntry &entry : headerSynonymTable()) {
            for (const char16_t *synonym : entry.synonyms)
                map.insert(headerSynonymKey(QStringView(synonym)), entry.kind);
        }
        return map;
    }();
    return kinds;
}

} // namespace

// Folds the whole text first, then keeps its letters and numbers one code point at a time.
// "Kund-nr." loses its capital, hyphen and full stop and becomes "kundnr", which the table lists
// as a customer number. A text of nothing but spaces and punctuation gives an empty key.
QString headerSynonymKey(QStringView text)
{
    const QString folded = fold(text);
    QString key;
    // The key only ever drops characters of the folded text, so this room is enough and the
    // appends below never reallocate.
    key.reserve(folded.size());
    for (qsizetype i = 0; i < folded.size();) {
        // A character beyond U+FFFF takes two UTF-16 units and must be classified as a whole,
        // since neither half counts as a letter by itself. The rare ideograph U+20BB7, stored as
        // D842 DFB7, is thus kept with length 2. The size is tested before the second unit is
        // read, and a surrogate without its partner is dropped.
        const bool pair = folded.at(i).isHighSurrogate() && i + 1 < folded.size() && folded.at(i + 1).isLowSurrogate();
        const char32_t c = pair ? QChar::surrogateToUcs4(folded.at(i), folded.at(i + 1)) : folded.at(i).unicode();
        const qsizetype length = pair ? 2 : 1;
        if (QChar::isLetterOrNumber(c))
            key.append(QStringView(folded).sliced(i, length));
        i += length;
    }
    return key;
}

std::optional<ContactImportStandardColumnKind> standardColumnKind(QStringView header)
{
    // constFind leaves the shared hash untouched; an inserting lookup would break its use by
    // several parse tasks at once.
    const auto &kinds = standardColumnKindsBySynonymKey();
    const auto found = kinds.constFind(headerSynonymKey(header));
    if (found != kinds.constEnd())
        return *found;
    // A header spelled like the title of a standard field in one of our languages. The register
    // has no standard field for the e-mail address or the whole name, so neither comes from here.
    const std::optional<QString> standard = standardFieldName(header);
    // Most columns of a file may well be custom ones, so finding no role is an ordinary result and
    // not an error.
    if (!standard)
        return std::nullopt;
    // These keys are compared with the returned name exactly, accents and capitals included,
    // without headerSynonymKey. They must stay spelled as standardFieldName returns them;
    // otherwise the lookup misses and the column loses its role.
    static const QHash<QString, Kind> kindsByStandardName = {
        {u"Förnamn"_s, Kind::firstName}, {u"Efternamn"_s, Kind::lastName},        {u"Titel"_s, Kind::title},
        {u"Företag"_s, Kind::company},   {u"Kundnummer"_s, Kind::customerNumber}, {u"Avsändare"_s, Kind::sender},
    };
    const auto kind = kindsByStandardName.constFind(*standard);
    // A standard field that is not listed above yields no role. The test must also come before the
    // dereference, as the end iterator points at no value.
    if (kind == kindsByStandardName.constEnd())
        return std::nullopt;
    return *kind;
}

} // namespace kestrelay
