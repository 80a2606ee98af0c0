#include "forms/boxes.h"

#include "forms/entrykeys.h"
#include "forms/lunghezze.h"
#include "platform/dates.h"
#include "platform/desktop.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/numbers.h"
#include "platform/textcase.h"

#include <QRegularExpression>
#include <algorithm>
#include <memory>

using namespace platform;

void etichettaRisultato(Label &label, int alignment)
{
    label.setAlignment(alignment);
    label.setBorderStyle(vbFixedSingle);
    label.setBackStyle(vbOpaque);
    label.setBackColor(vbWhite);
}

namespace
{

// The caption that names a box, without the colon after it.
QString nomeCasella(const Control &box)
{
    QString nome = box.AccessibleName().trimmed();
    while (nome.endsWith(u':'))
        nome.chop(1);
    return nome.trimmed();
}

// Characters as a message lists them: quoted, and joined as Italian joins them ("a", "b" e ";").
QString elenco(const QString &caratteri)
{
    QStringList nomi;
    for (const char32_t c : caratteri.toUcs4()) {
        if (c == '\t')
            nomi << QStringLiteral("la tabulazione");
        else if (c < 32 || (c >= 0x7F && c < 0xA0))
            nomi << QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
        else
            nomi << u'"' + QString::fromUcs4(&c, 1) + u'"';
    }
    const QString ultimo = nomi.takeLast();
    return nomi.isEmpty() ? ultimo : nomi.join(QStringLiteral(", ")) + QStringLiteral(" e ") + ultimo;
}

void aggiungiUnaVolta(QString &caratteri, char32_t c)
{
    const QString carattere = QString::fromUcs4(&c, 1);
    if (!caratteri.contains(carattere))
        caratteri += carattere;
}

// A text that comes in whole, as a box takes it: its first line in a box of one line, whose
// `piuRighe` tells whether more than blanks follow it; its line breaks as "\n".
QString righeIncollate(const QString &incollato, bool aCapo, bool &piuRighe)
{
    QString testo = incollato;
    piuRighe = false;
    const qsizetype finePrimaRiga = testo.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    if (!aCapo && finePrimaRiga >= 0) {
        piuRighe = !testo.mid(finePrimaRiga).trimmed().isEmpty();
        testo.truncate(finePrimaRiga);
    }
    return testo.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

// Whether a character of a text that comes in whole goes in by the rule: a control character never
// does, a line break (where the box keeps one) always.
bool carattereAccettato(char32_t c, RegolaTasti regola)
{
    if (c == '\n')
        return true;
    return fitsWindows1252(c) && c >= 32 && (c < 0x7F || c >= 0xA0) && tastoAccettato(regola, c);
}

// What the box cannot take of a text that comes in whole, under its rule; nothing when it takes it
// all. The text goes in at the selection, a line break (where the box keeps one) as CR LF.
std::optional<NonIncollato> nonIncollato(const TextEditing &box, const QString &incollato, RegolaTasti regola,
                                         bool aCapo)
{
    NonIncollato cosa;
    const QString testo = righeIncollate(incollato, aCapo, cosa.piuRighe);
    // What the box would take, and the whole text, each as the box counts characters.
    qsizetype presi = 0, tutti = 0;
    for (const char32_t c : testo.toUcs4()) {
        const int quanti = c == '\n' ? 2 : 1;
        tutti += quanti;
        if (!fitsWindows1252(c))
            aggiungiUnaVolta(cosa.fuoriArchivio, c);
        else if (!carattereAccettato(c, regola))
            aggiungiUnaVolta(cosa.rifiutati, c);
        else
            presi += quanti;
    }
    cosa.posto = box.MaxLength() - (box.Text().size() - box.SelLength());
    if (box.MaxLength() > 0 && presi > cosa.posto) {
        cosa.troppoLungo = testo;
        cosa.caratteri = tutti;
    }
    if (cosa.fuoriArchivio.isEmpty() && cosa.rifiutati.isEmpty() && !cosa.piuRighe &&
        cosa.troppoLungo.isEmpty())
        return std::nullopt;
    return cosa;
}

// A text the box takes whole, as its keys would type it: "." as "," where the rule turns it so, a
// line break as CR LF.
QString comeDigitato(const QString &incollato, RegolaTasti regola, bool aCapo)
{
    bool piuRighe = false;
    QString digitato;
    for (const char32_t c : righeIncollate(incollato, aCapo, piuRighe).toUcs4()) {
        int KeyAscii = int(c);
        filtraTasto(regola, KeyAscii);
        if (c == '\n')
            digitato += QStringLiteral("\r\n");
        else if (const char32_t tasto = char32_t(KeyAscii); tasto != 0)
            digitato += QString::fromUcs4(&tasto, 1);
    }
    return digitato;
}

// The case of a kind: as typed, in capitals at every change, or in capitals once the box is left.
enum class Maiuscole { No, AdOgniCambio, Lasciando };

// What a kind decides, but for keys of its own.
struct Proprieta {
    RegolaTasti regola;
    bool unValore;
    Maiuscole maiuscole = Maiuscole::No;
};

Proprieta proprieta(Genere genere)
{
    using R = RegolaTasti;
    constexpr auto Sempre = Maiuscole::AdOgniCambio;
    switch (genere) {
    case Genere::Libero:
        return {R::Libero, false};
    case Genere::Testo:
        return {R::Testo, false};
    case Genere::Note:
        return {R::Note, false};
    case Genere::Descrizione:
        return {R::Descrizione, false};
    case Genere::DescrizioneMaiuscola:
        return {R::Descrizione, false, Sempre};
    case Genere::Nome:
        return {R::Nomi, false};
    case Genere::NomeMaiuscolo:
        return {R::Nomi, false, Sempre};
    case Genere::Anagrafe:
        return {R::Codici, false, Sempre};
    case Genere::Cifre:
    case Genere::Data:
        return {R::Cifre, true};
    case Genere::Semestre:
        return {R::Semestre, true};
    case Genere::Numero:
    case Genere::Importo:
        return {R::Importo, true};
    case Genere::NumeroCatastale:
        return {R::Importo, true, Sempre};
    case Genere::Riferimento:
        return {R::Riferimento, true, Sempre};
    case Genere::Codice:
        return {R::Codici, true, Sempre};
    case Genere::CodiceComune:
        return {R::Codici, true, Maiuscole::Lasciando};
    case Genere::Provincia:
        return {R::Nomi, true, Sempre};
    case Genere::Conto:
        return {R::Descrizione, true};
    case Genere::Sesso:
        return {R::Sesso, true, Sempre};
    }
    return {R::Libero, false};
}

// A box whose text comes in whole or not at all: one it cannot take whole is refused with a message,
// one it takes goes in at the selection as one edit, which its Change sees once. A box of one value
// drops the blanks and line breaks around the text before judging it. An undo brings back only what
// the kind's keys could have typed.
template <class Casella> void soloIntero(Casella &box, Proprieta p, std::function<bool()> aCapo)
{
    box.onPaste = [&box, p, aCapo = std::move(aCapo)](const QString &incollato) {
        const QString testo = p.unValore ? incollato.trimmed() : incollato;
        if (const std::optional<NonIncollato> cosa = nonIncollato(box, testo, p.regola, aCapo())) {
            MsgBox(rifiutoIncollato(box, *cosa), vbExclamation + vbOKOnly);
            return true;
        }
        if (const QString digitato = comeDigitato(testo, p.regola, aCapo()); !digitato.isEmpty())
            box.setSelText(digitato);
        return true;
    };
    box.acceptsUndo = [regola = p.regola](const QString &testo) {
        const QList<uint> caratteri =
            QString(testo).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toUcs4();
        return std::all_of(caratteri.begin(), caratteri.end(),
                           [regola](uint c) { return carattereAccettato(char32_t(c), regola); });
    };
}

// The keys of a kind whose typing is more than its rule's filter: its KeyDown, and the KeyPress returned.
std::function<void(int &KeyAscii)> tastiDelGenere(TextBox &box, Genere genere)
{
    switch (genere) {
    case Genere::Semestre:
        box.onKeyDown = [&box](int &KeyCode, int Shift) { TastiNumero(box, KeyCode, Shift); };
        return [&box](int &KeyAscii) {
            filtraTasto(RegolaTasti::Semestre, KeyAscii);
            if (KeyAscii >= '0' && KeyAscii <= '9')
                DigitaNumero(box, KeyAscii, false);
        };
    case Genere::Numero:
        box.onKeyDown = [&box](int &KeyCode, int) { tastiNumeroLibero(box, KeyCode); };
        return [&box](int &KeyAscii) { digitaNumeroLibero(box, KeyAscii); };
    case Genere::NumeroCatastale:
        box.onKeyDown = [&box](int &KeyCode, int Shift) { TastiNumero(box, KeyCode, Shift); };
        return [&box](int &KeyAscii) { digitaNumeroLibero(box, KeyAscii); };
    default:
        return filtro(proprieta(genere).regola);
    }
}

// The kind's paste, first click, undo and case, with `tasti` as its KeyPress.
void casellaDelGenere(TextBox &box, Genere genere, std::function<void(int &KeyAscii)> tasti)
{
    const Proprieta p = proprieta(genere);
    box.onKeyPress = std::move(tasti);
    soloIntero(box, p, [&box] { return box.MultiLine() && !box.enterMovesFocus; });
    box.firstClickKeepsSelection = p.unValore;
    box.capitals = p.maiuscole == Maiuscole::AdOgniCambio;
    if (p.maiuscole == Maiuscole::Lasciando)
        box.onLostFocus = [&box] { box.reformat(upperCase(box.Text())); };
}

} // namespace

void impostaCasella(TextBox &box, Genere genere, std::function<void(int &KeyAscii)> primaDellaRegola)
{
    if (genere == Genere::Importo) {
        tastiImporto(box, [] { return true; });
        return;
    }
    if (genere == Genere::Data) {
        tastiData(box);
        return;
    }
    std::function<void(int &)> tasti = tastiDelGenere(box, genere);
    if (primaDellaRegola)
        tasti = [prima = std::move(primaDellaRegola), tasti = std::move(tasti)](int &KeyAscii) {
            prima(KeyAscii);
            if (KeyAscii != 0)
                tasti(KeyAscii);
        };
    casellaDelGenere(box, genere, std::move(tasti));
}

void impostaCasella(ComboBox &box, Genere genere)
{
    const Proprieta p = proprieta(genere);
    box.onKeyPress = filtro(p.regola);
    soloIntero(box, p, [] { return false; });
}

QString rifiutoIncollato(const Control &box, const NonIncollato &cosa)
{
    const QString nome = nomeCasella(box);
    QString testo = nome.isEmpty()
                        ? QStringLiteral("Il testo non è stato inserito:")
                        : QStringLiteral("Il testo non è stato inserito nella casella \"%1\":").arg(nome);
    testo += QStringLiteral("\r\n");
    const auto riga = [&testo](const QString &motivo) { testo += QStringLiteral("\r\n- ") + motivo; };
    const auto uno = [](const QString &caratteri) { return caratteri.toUcs4().size() == 1; };
    if (!cosa.fuoriArchivio.isEmpty())
        riga((uno(cosa.fuoriArchivio) ? QStringLiteral("il carattere %1 non si può conservare")
                                      : QStringLiteral("i caratteri %1 non si possono conservare"))
                 .arg(elenco(cosa.fuoriArchivio)) +
             QStringLiteral(" negli archivi del programma."));
    if (!cosa.rifiutati.isEmpty())
        riga((uno(cosa.rifiutati) ? QStringLiteral("la casella non accetta il carattere %1.")
                                  : QStringLiteral("la casella non accetta i caratteri %1."))
                 .arg(elenco(cosa.rifiutati)));
    if (cosa.piuRighe)
        riga(QStringLiteral("la casella ha una sola riga e il testo ne ha più d'una."));
    if (!cosa.troppoLungo.isEmpty()) {
        // Quoted where it is short enough to read at a glance.
        constexpr qsizetype Citabile = 40;
        const bool citato = cosa.troppoLungo.size() <= Citabile && !cosa.troppoLungo.contains(u'\n');
        const QString quanto =
            (citato ? QStringLiteral("\"%1\"").arg(cosa.troppoLungo) : QStringLiteral("il testo")) +
            (cosa.caratteri == 1 ? QStringLiteral(" è di un carattere")
                                 : QStringLiteral(" è di %1 caratteri").arg(cosa.caratteri));
        riga(quanto + (cosa.posto > 0 ? QStringLiteral(" e nella casella c'è posto per %1.").arg(cosa.posto)
                                      : QStringLiteral(" e la casella è già piena.")));
    }
    return testo;
}

void tastiImporto(TextBox &box, std::function<bool()> decimali)
{
    box.onKeyDown = [&box](int &KeyCode, int Shift) { TastiNumero(box, KeyCode, Shift); };
    casellaDigitata(
        box,
        [&box, decimali](int &KeyAscii) {
            if (!tastoDiNavigazione(KeyAscii))
                DigitaNumero(box, KeyAscii, decimali());
        },
        decimali);
}

namespace
{

// What an amount box knows of the "." the user typed and its rule showed as ",": its place, while
// nothing but keys at the end of the text came in since; `atteso` is the text the box then holds.
struct PuntoDigitato {
    int virgola = -1;
    QString atteso;

    bool vale(const TextBox &box) const { return virgola >= 0 && box.Text() == atteso; }
};

bool inCoda(const TextBox &box)
{
    return box.SelLength() == 0 && box.SelStart() == box.Text().size();
}

bool cifra(int KeyAscii)
{
    return KeyAscii >= '0' && KeyAscii <= '9';
}

// Whether an amount box takes its text as it stands: blank, or one amount (with decimals in euro).
bool importoValido(const QString &testo, bool euro)
{
    return testo.trimmed().isEmpty() || amountOfText(testo, euro ? 2 : 0).has_value();
}

// A text that takes the place of a box's whole text (an amount, a date) and is longer than the box.
bool rifiutaTroppoLungo(const TextBox &box, const QString &testo)
{
    NonIncollato cosa;
    cosa.troppoLungo = testo;
    cosa.caratteri = testo.size();
    cosa.posto = box.MaxLength();
    MsgBox(rifiutoIncollato(box, cosa), vbExclamation + vbOKOnly);
    return true;
}

// A text pasted whole into an amount box: one amount replaces the box's, written as the box writes
// it; anything else is refused with the message of a typed text that is no amount.
bool importoIncollato(TextBox &box, const QString &incollato, bool decimali)
{
    const QString testo = incollato.trimmed();
    if (testo.isEmpty())
        return true;
    // More than the box holds is refused whole, as a text is.
    if (box.MaxLength() > 0 && testo.size() > box.MaxLength())
        return rifiutaTroppoLungo(box, testo);
    const int cifre = decimali ? 2 : 0;
    // A lone "." that groups nothing is read as the typed one is, as the decimal comma: 12.5 is 12,50.
    QString letto = testo;
    if (!amountOfText(testo, cifre) && !testo.contains(u',') && testo.count(u'.') == 1)
        letto.replace(u'.', u',');
    const std::optional<double> importo = amountOfText(letto, cifre);
    if (!importo || *importo < 0) {
        MsgBox(decimali ? rifiutoImporto(testo, letto) : rifiutoLire(testo), vbExclamation + vbOKOnly);
        return true;
    }
    const QString scritto = formatNumber(*importo, decimali ? u"#,##0.00" : u"#,##0");
    if (box.MaxLength() > 0 && scritto.size() > box.MaxLength())
        return rifiutaTroppoLungo(box, scritto);
    box.setText(scritto);
    box.setSelStart(int(scritto.size()));
    return true;
}

// The refusal of a text that is no amount: it quotes what was typed, asks whether it means what
// `letture` offers (none when empty), and says how an amount is written (`come`).
QString rifiuto(const QString &digitato, const QString &letture, const char *come)
{
    return QStringLiteral("\"%1\" non è un importo valido").arg(digitato) +
           (letture.isEmpty() ? QStringLiteral(".") : QStringLiteral(": vuol dire %1?").arg(letture)) +
           QStringLiteral("\r\n\r\n") + QString::fromUtf8(come);
}

// The amount in lire that a refused text may mean: every separator read as a thousands mark, when
// each group after the first has three digits ("0.500" may mean 500, "2,500" 2.500).
std::optional<QString> letturaLire(const QString &testo)
{
    static const QRegularExpression gruppi(QStringLiteral("^\\d{1,3}([.,]\\d{3})+$"));
    const QString t = testo.trimmed();
    if (!gruppi.match(t).hasMatch())
        return std::nullopt;
    return formatNumber(QString(t).remove(u'.').remove(u',').toDouble(), u"#,##0");
}

} // namespace

void casellaDigitata(TextBox &box, std::function<void(int &KeyAscii)> digita, std::function<bool()> decimali)
{
    auto punto = std::make_shared<PuntoDigitato>();
    auto tasti = [&box, punto, digita = std::move(digita), decimali](int &KeyAscii) {
        const int tasto = KeyAscii;
        // Enter and Esc leave the box as Tab does: not while its text is refused, whichever control
        // they lead to (one that discards the window's contents validates nothing).
        if (tastoDiNavigazione(tasto) && box.onValidate) {
            bool rifiutato = false;
            box.onValidate(rifiutato);
            if (rifiutato) {
                KeyAscii = 0;
                return;
            }
        }
        if (!punto->vale(box) || !inCoda(box))
            *punto = {};
        const QString testo = box.Text();
        // In lire a typed "," may group thousands as well: there are no decimals for it to start.
        const qsizetype virgola =
            punto->virgola >= 0 ? punto->virgola : (!decimali() && inCoda(box) ? testo.indexOf(u',') : -1);
        if (virgola >= 0 && cifra(tasto) && testo.size() - virgola == 3 &&
            (box.MaxLength() == 0 || testo.size() < box.MaxLength())) {
            if (const std::optional<QString> migliaia = virgolaDelleMigliaia(testo + QChar(tasto))) {
                KeyAscii = 0;
                *punto = {};
                box.setText(*migliaia);
                box.setSelStart(int(migliaia->size()));
                return;
            }
        }
        digita(KeyAscii);
        // What the box will hold once it has put the key in at the end of its text.
        const QString dopo = box.Text() + QChar(KeyAscii);
        if (KeyAscii == ',' && tasto == '.' && inCoda(box))
            *punto = {int(box.Text().size()), dopo};
        else if (punto->virgola >= 0 && KeyAscii != 0 && inCoda(box))
            punto->atteso = dopo;
        else
            *punto = {};
    };
    casellaDelGenere(box, Genere::Importo, std::move(tasti));
    box.onValidate = [&box, decimali](bool &Cancel) {
        const QString testo = box.Text();
        const bool euro = decimali();
        if (importoValido(testo, euro)) {
            // Lire have no decimals: a comma with nothing or zeros after it leaves the whole lire,
            // written as such ("787," and "787,00" are 787), not kept to be read as decimals later.
            if (!euro && testo.contains(u','))
                box.reformat(formatNumber(*amountOfText(testo, 0), u"#,##0"));
            return;
        }
        // Quoted as the box shows it, its "." already turned into ",": the text the user reads there.
        MsgBox(euro ? rifiutoImporto(testo, testo) : rifiutoLire(testo), vbExclamation + vbOKOnly);
        Cancel = true;
    };
    // An undo brings back only an amount the box takes now (the year may have turned it to lire).
    box.acceptsUndo = [decimali](const QString &testo) { return importoValido(testo, decimali()); };
    box.onPaste = [&box, decimali = std::move(decimali)](const QString &testo) {
        return importoIncollato(box, testo, decimali());
    };
}

QString rifiutoImporto(const QString &digitato, const QString &testo)
{
    QString letture;
    // A comma before three digits: thousands whose "." was shown as ",", or decimals. After a lone
    // 0 the thousands are no grouping the box takes, but they may still be what the user meant.
    const qsizetype virgola = testo.lastIndexOf(u',');
    const QString davanti = testo.left(virgola), dietro = testo.mid(virgola + 1);
    const std::optional<double> intero = amountOfText(davanti, 0);
    if (virgola >= 0 && virgola == testo.indexOf(u',') && intero && *intero >= 0 && dietro.size() == 3 &&
        std::all_of(dietro.begin(), dietro.end(), [](QChar c) { return c.isDigit(); })) {
        letture = formatNumber(*intero * 1000 + dietro.toInt(), u"#,##0.00");
        // The decimals only where the box takes them: 1,234 has a third one.
        const QString decimali = testo.endsWith(u'0') ? testo.chopped(1) : testo;
        if (amountOfText(decimali, 2))
            letture += QStringLiteral(" oppure ") + decimali;
    }
    return rifiuto(digitato, letture,
                   "Scrivere l'importo in cifre, con la virgola prima dei centesimi (al massimo\r\ndue "
                   "cifre) e, se serve, il punto tra le migliaia: per esempio 1.234,56.");
}

QString rifiutoLire(const QString &digitato)
{
    return rifiuto(digitato, letturaLire(digitato).value_or(QString()),
                   "Gli importi in lire non hanno decimali: scrivere l'importo in cifre e, se serve,\r\nil "
                   "punto tra le migliaia: per esempio 1.000.000.");
}

namespace
{

// A date that comes in whole replaces the box's date, or is refused with a message that keeps the
// old one: typed in key by key at the caret, its figures would make another date of the old one's
// places ("01072026" after "16/" gave 16/01/0726), its "/" marks would be refused, and a beep alone
// would leave the user unaware. A text of several lines is refused, as any one-line box refuses it.
bool dataIncollata(TextBox &box, const QString &incollato)
{
    const qsizetype finePrimaRiga = incollato.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    const QString testo = incollato.left(finePrimaRiga).trimmed();
    if (finePrimaRiga >= 0 && !incollato.mid(finePrimaRiga).trimmed().isEmpty()) {
        NonIncollato cosa;
        cosa.piuRighe = true;
        MsgBox(rifiutoIncollato(box, cosa), vbExclamation + vbOKOnly);
        return true;
    }
    if (testo.isEmpty())
        return true;
    const std::optional<QDate> data = readDate(testo);
    if (!data) {
        if (box.MaxLength() > 0 && testo.size() > box.MaxLength())
            rifiutaTroppoLungo(box, testo);
        else
            MsgBox(QStringLiteral(
                       "\"%1\" non è una data valida.\r\n\r\nScrivere giorno, mese e anno in cifre, in "
                       "quest'ordine e con l'anno di quattro cifre: per esempio 15/06/2011.")
                       .arg(testo),
                   vbExclamation + vbOKOnly);
        return true;
    }
    box.setText(formatDate(*data));
    box.setSelStart(int(box.Text().size()));
    return true;
}

} // namespace

void tastiData(TextBox &box)
{
    const auto maschera = [&box] { return MascheraData.left(box.MaxLength()); };
    box.onKeyDown = [&box, maschera](int &KeyCode, int Shift) { TastiData(box, KeyCode, Shift, maschera()); };
    casellaDelGenere(box, Genere::Data, [&box, maschera](int &KeyAscii) {
        if (!tastoDiNavigazione(KeyAscii))
            DigitaData(box, KeyAscii, maschera());
    });
    // A second click inside the box places the caret; the keys must act where it shows.
    box.onMouseUp = [&box, maschera](int Button, int, float, float) {
        if (Button == vbLeftButton)
            cursoreData(box, maschera());
    };
    box.onPaste = [&box](const QString &testo) { return dataIncollata(box, testo); };
    // What the keys make of the mask: figures in its places, blanks where none is typed yet.
    box.acceptsUndo = [](const QString &testo) {
        return std::all_of(testo.begin(), testo.end(),
                           [](QChar c) { return c.isDigit() || c == u' ' || c == u'/'; });
    };
}

void casellaImporto(TextBox &box, std::function<bool()> decimali)
{
    box.setMaxLength(LunghezzaImporto);
    box.setAlignment(vbRightJustify);
    box.selectAllOnFocus = true;
    tastiImporto(box, std::move(decimali));
}

bool leggiImporto(const TextBox &box, std::optional<double> &importo)
{
    const QString testo = box.Text();
    importo.reset();
    if (testo.trimmed().isEmpty())
        return true;
    importo = amountOfText(testo, 2);
    return importo.has_value();
}

void titoloConOmbra(Label (&titolo)[2], const QString &testo, double punti, unsigned colore, int left,
                    int top, int width, int height, int ombraX, int ombraY)
{
    for (Label &copia : titolo) {
        copia.setCaption(testo);
        copia.setFontName(QStringLiteral("Arial"));
        copia.setFontSize(punti);
        copia.setFontBold(true);
    }
    titolo[0].Move(left + ombraX, top + ombraY, width, height);
    titolo[0].setForeColor(0x404040);
    titolo[1].Move(left, top, width, height);
    titolo[1].setForeColor(colore);
    titolo[1].raise();
}
