// The population box's reading, on its own: the generation reads "no number"
// and "out of range" as 0, the quit exchange refuses only "no number".
#include "populationtext.h"

#include <QTest>

#include <string>

using quillmere::LeadingNumber;
using Kind = LeadingNumber::Kind;

Q_DECLARE_METATYPE(std::u16string)
Q_DECLARE_METATYPE(LeadingNumber::Kind)

class PopulationTextTest : public QObject
{
    Q_OBJECT

private slots:
    void reading_data();
    void reading();
    void longTextIsReadInOnePass();
};

void PopulationTextTest::reading_data()
{
    QTest::addColumn<std::u16string>("text");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("value");

    QTest::newRow("largest typed population")
        << std::u16string(u"999999") << Kind::Number << 999999;
    // Over 999,999 is the caller's business: the reading itself keeps it.
    QTest::newRow("one million") << std::u16string(u"1000000") << Kind::Number << 1000000;
    QTest::newRow("empty") << std::u16string() << Kind::None << 0;
    QTest::newRow("negative") << std::u16string(u"-5") << Kind::Number << -5;
    QTest::newRow("refused size") << std::u16string(u"19") << Kind::Number << 19;
    QTest::newRow("leading space") << std::u16string(u" 42") << Kind::Number << 42;
    QTest::newRow("space and tab") << std::u16string(u" \t42") << Kind::Number << 42;
    QTest::newRow("trailing letters") << std::u16string(u"12abc") << Kind::Number << 12;
    QTest::newRow("trailing blank") << std::u16string(u"7 ") << Kind::Number << 7;
    QTest::newRow("leading zeros")
        << std::u16string(u"000000000000000000000042") << Kind::Number << 42;
    QTest::newRow("minus zero") << std::u16string(u"-0") << Kind::Number << 0;
    QTest::newRow("int max") << std::u16string(u"2147483647") << Kind::Number << 2147483647;
    QTest::newRow("int min") << std::u16string(u"-2147483648") << Kind::Number
                             << static_cast<int>(-2147483648LL);
    QTest::newRow("int max + 1") << std::u16string(u"2147483648") << Kind::OutOfRange << 0;
    QTest::newRow("int min - 1") << std::u16string(u"-2147483649") << Kind::OutOfRange << 0;
    QTest::newRow("2^32 would wrap to 0") << std::u16string(u"4294967296") << Kind::OutOfRange << 0;
    QTest::newRow("twenty digits")
        << std::u16string(u"99999999999999999999") << Kind::OutOfRange << 0;
    QTest::newRow("plus sign") << std::u16string(u"+5") << Kind::None << 0;
    QTest::newRow("lone minus") << std::u16string(u"-") << Kind::None << 0;
    QTest::newRow("double minus") << std::u16string(u"--5") << Kind::None << 0;
    QTest::newRow("blank between sign and digits") << std::u16string(u"- 5") << Kind::None << 0;
    QTest::newRow("letters first") << std::u16string(u"abc12") << Kind::None << 0;
    QTest::newRow("blanks only") << std::u16string(u" \t\r\n") << Kind::None << 0;
    QTest::newRow("no-break space is no blank") << std::u16string(u"\u00a042") << Kind::None << 0;
    QTest::newRow("full-width digits") << std::u16string(u"\uff14\uff12") << Kind::None << 0;
    QTest::newRow("Arabic-Indic digits") << std::u16string(u"\u0664\u0662") << Kind::None << 0;
    QTest::newRow("ASCII then full-width") << std::u16string(u"4\uff12") << Kind::Number << 4;
    QTest::newRow("embedded NUL ends the number") << std::u16string(u"12\0"
                                                                    u"34",
                                                                    5)
                                                  << Kind::Number << 12;
    QTest::newRow("NUL first") << std::u16string(u"\0"
                                                 u"12",
                                                 3)
                               << Kind::None << 0;
}

void PopulationTextTest::reading()
{
    QFETCH(std::u16string, text);
    QFETCH(Kind, kind);
    QFETCH(int, value);

    const LeadingNumber number = quillmere::readLeadingNumber(text);
    QCOMPARE(number.kind, kind);
    QCOMPARE(number.value, value);
    // The generation's reading agrees: no number and out of range alike are 0.
    QCOMPARE(quillmere::readPopulation(text), value);
}

void PopulationTextTest::longTextIsReadInOnePass()
{
    const std::u16string zeros = std::u16string(99999, u'0') + u'7';
    QCOMPARE(quillmere::readLeadingNumber(zeros).kind, Kind::Number);
    QCOMPARE(quillmere::readLeadingNumber(zeros).value, 7);

    const std::u16string nines(100000, u'9');
    QCOMPARE(quillmere::readLeadingNumber(nines).kind, Kind::OutOfRange);

    const std::u16string blanks = std::u16string(100000, u' ') + u"-3";
    QCOMPARE(quillmere::readLeadingNumber(blanks).value, -3);
}

QTEST_APPLESS_MAIN(PopulationTextTest)

#include "populationtext_test.moc"
