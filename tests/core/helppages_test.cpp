#include <gtest/gtest.h>

#include "core/helpers.h"
#include "core/resources.h"
#include "tests/support/files.h"
#include "tests/support/program_test.h"

#include <QFile>
#include <QSet>
#include <QStringDecoder>
#include <QXmlStreamReader>

using namespace core;

namespace
{

struct Page {
    int risorsa;
    const char *nomeFile;
    const char *titolo; // what the page's title must say, so that no number opens another's page
};

// The help pages the windows open, by the numbers and names they use.
constexpr Page pagine[] = {
    {101, "504.htm", "30 dicembre 1992, n. 504"},
    {102, "446.htm", "15 dicembre 1997, n. 446"},
    {103, "ICIEuro.htm", "calcolo in euro"},
    {104, "Chiarimenti.htm", "7 marzo 2001, n. 3/FL"},
    {105, "Ravvedimento.htm", "Ravvedimento operoso"},
    {106, "Terreni.htm", "Terreni agricoli condotti direttamente"},
    {107, "iciguida.htm", "Guida di Fiscoro"},
    {108, "ICI2007.htm", "F24 e novità finanziaria 2007"},
    {110, "Finanziaria2008.htm", "Novità prima casa 2008"},
};

// What a browser needs to show the page on its own, read from its markup.
struct Markup {
    QString error;
    QString lang;
    QString charset;
    QString title;
    int headings = 0;
    QSet<QString> ids;
    QStringList links;    // every href
    QStringList external; // elements that would fetch something: src attributes, link, script
};

Markup readMarkup(const QByteArray &bytes)
{
    Markup m;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QString name = xml.name().toString();
        const QXmlStreamAttributes attributes = xml.attributes();
        if (name == u"html")
            m.lang = attributes.value(QStringLiteral("lang")).toString();
        if (name == u"meta" && attributes.hasAttribute(QStringLiteral("charset")))
            m.charset = attributes.value(QStringLiteral("charset")).toString().toLower();
        if (name == u"title")
            m.title = xml.readElementText();
        if (name == u"h1")
            ++m.headings;
        if (name == u"link" || name == u"script" || attributes.hasAttribute(QStringLiteral("src")))
            m.external.append(name);
        if (attributes.hasAttribute(QStringLiteral("id")))
            m.ids.insert(attributes.value(QStringLiteral("id")).toString());
        if (attributes.hasAttribute(QStringLiteral("href")))
            m.links.append(attributes.value(QStringLiteral("href")).toString());
    }
    if (xml.hasError())
        m.error = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
    return m;
}

} // namespace

TEST_F(ProgramTest, EveryHelpPageOpensUnderItsOwnName)
{
    QStringList expected;
    for (const Page &p : pagine) {
        SCOPED_TRACE(p.nomeFile);
        const std::optional<QByteArray> page = htmlResource(p.risorsa);
        ASSERT_TRUE(page.has_value());
        const QString path = tempPath(QString::fromLatin1(p.nomeFile));
        ApriPaginaHtml(QString::fromLatin1(p.nomeFile), p.risorsa);
        EXPECT_EQ(fileBytes(path), *page);
        const QString title = readMarkup(*page).title;
        EXPECT_TRUE(title.contains(QString::fromUtf8(p.titolo))) << title.toStdString();
        expected.append(path);
    }
    EXPECT_EQ(desktop->opened, expected);
}

// The pages are written byte for byte and opened in whatever browser the user has: each one must
// declare its encoding, hold exactly that, and need nothing from outside.
TEST(HelpPages, AreWellFormedSelfContainedUtf8)
{
    for (const Page &p : pagine) {
        SCOPED_TRACE(p.nomeFile);
        const QByteArray bytes = htmlResource(p.risorsa).value_or(QByteArray());
        ASSERT_TRUE(bytes.startsWith("<!DOCTYPE html>"));

        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8(bytes);
        EXPECT_FALSE(utf8.hasError());
        EXPECT_FALSE(text.contains(QChar::ReplacementCharacter));

        const Markup m = readMarkup(bytes);
        EXPECT_TRUE(m.error.isEmpty()) << m.error.toStdString();
        EXPECT_EQ(m.lang.toStdString(), "it");
        EXPECT_EQ(m.charset.toStdString(), "utf-8");
        EXPECT_FALSE(m.title.trimmed().isEmpty());
        EXPECT_EQ(m.headings, 1);
        EXPECT_TRUE(m.external.isEmpty()) << m.external.join(u' ').toStdString();
        for (const QString &link : m.links) {
            ASSERT_TRUE(link.startsWith(u'#')) << link.toStdString();
            EXPECT_TRUE(m.ids.contains(link.mid(1))) << link.toStdString();
        }
    }
}
