/*
 * Checks the conversions in namespace rt between text, numbers, Booleans, dates and money, and the
 * pattern-driven Format calls that turn values back into text. Most tests walk a table of inputs
 * and expected results, with SCOPED_TRACE naming the row that failed. The readers differ in how
 * they refuse input: Val takes what it can from the front and gives 0 for none, while ToNumber,
 * ToBoolean and ToDate return an empty optional. Format hands text it cannot read back unchanged.
 * The tests share two constant moments and depend on no order among themselves.
 */
#include "platform/types/Convert.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Month, day, minute and second are all different and below ten, so a swapped token or a lost
// leading zero shows in the text. Hour 14 separates the 24-hour forms from the 12-hour ones, which
// print 2 and PM.
const QDateTime Afternoon(QDate(2024, 2, 3), QTime(14, 5, 9));      // a Saturday
// The counterpart of Afternoon: a two-digit month and day with a one-digit morning hour, for the
// AM side and for hours that need a leading zero.
const QDateTime Morning(QDate(2024, 12, 25), QTime(9, 7, 3));

} // namespace

TEST(Convert, ValReadsTheLeadingNumber)
{
    struct Case { const char *text; double value; };
    // Reading stops at the first character that cannot continue the number, so "12-3" gives 12,
    // and an exponent without digits is dropped, so "1e+x" gives 1. A comma ends the number too:
    // "1,250" is 1 here but 1250 to ToNumber. Hex wraps by width: &HFFFF is a signed 16-bit -1,
    // &H10000 no longer fits 16 bits and is 65536, and &HFFFFFFFF is a signed 32-bit -1.
    const Case cases[] = {
        {"12abc", 12}, {"", 0}, {"abc", 0}, {"1,250", 1}, {"1250.50", 1250.5},
        {" 1 2.5x", 12.5},                    // blanks are skipped even inside the number
        {"\t7\n", 7}, {"-3.5", -3.5}, {"+4", 4}, {"- 4", -4}, {".5", 0.5}, {"-.5", -0.5},
        {"1.2.3", 1.2}, {"--5", 0}, {"+-5", 0}, {"-", 0}, {".", 0}, {"12-3", 12},
        {"1e3", 1000}, {"1E-2", 0.01}, {"2d2", 200}, {"1e", 1}, {"1e+x", 1}, {"1 e 3", 1000},
        {"&H10", 16}, {"&HFF", 255}, {"&hff", 255}, {"&HFFFF", -1}, {"&H8000", -32768},
        {"&H10000", 65536}, {"&HFFFFFFFF", -1}, {"&O17", 15}, {"&H", 0}, {"&X1", 0},
        {"0x1A", 0}, {"3 films", 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(rt::Val(QString::fromUtf8(c.text)), c.value);
    }
}

TEST(Convert, ValMoneyReadsTheLeadingNumberExactly)
{
    // Raw counts ten-thousandths, so 1234.565 is 12345650. The next line has more decimals than
    // that: 0.123456 is 1234.56 ten-thousandths and rounds to 1235.
    EXPECT_EQ(rt::ValMoney(u"1234.565 pesos").raw(), 12345650);
    EXPECT_EQ(rt::ValMoney(u"0.123456").raw(), 1235);
    EXPECT_EQ(rt::ValMoney(u"x").raw(), 0);
    // Ten dimes must make exactly 1.00. The same loop over doubles ends at 0.9999999999999999, so
    // this fails if the amount ever passes through binary sums.
    Money sum;
    for (int i = 0; i < 10; ++i)
        sum += rt::ValMoney(u"0.10");
    EXPECT_EQ(sum.toString(), "1.00");
    // Too large an amount throws, whereas text without a number quietly gives 0; callers must tell
    // these two apart.
    EXPECT_THROW(rt::ValMoney(u"99999999999999999999"), std::overflow_error);
}

TEST(Convert, ToNumberReadsAWholeText)
{
    struct Case { const char *text; std::optional<double> value; };
    // Unlike Val, one stray character refuses the whole text, and so does a blank between digits.
    // Commas are taken only in the whole part and only before groups of three, so "1,234,567"
    // passes and "1,2345" does not. A number too big for a double is also no value here, where Val
    // throws.
    const Case cases[] = {
        {"1,250.50", 1250.5}, {" -3 ", -3}, {"1e3", 1000}, {"+.5", 0.5}, {"1,234,567", 1234567}, {"0", 0},
        {"", std::nullopt}, {" ", std::nullopt}, {"12abc", std::nullopt}, {"-", std::nullopt},
        {".", std::nullopt}, {",5", std::nullopt}, {"5,", std::nullopt}, {"1 2", std::nullopt},
        {"1.5.2", std::nullopt}, {"0x10", std::nullopt}, {"1.5,0", std::nullopt}, {"inf", std::nullopt},
        {"1,2,3", std::nullopt}, {"1,2345", std::nullopt}, {"12,34", std::nullopt},   // not in threes
        {"1e400", std::nullopt}, {"-1e400", std::nullopt},                           // beyond a double
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        // Comparing optionals checks both sides at once: an empty result equals only an empty
        // expectation, and two values must match exactly, with no tolerance.
        EXPECT_EQ(rt::ToNumber(text), c.value);
        EXPECT_EQ(rt::IsNumeric(text), c.value.has_value());
    }
}

TEST(Convert, ToBooleanGivesNoValueForText)
{
    struct Case { const char *text; std::optional<bool> value; };
    // The words match in any case and with blanks around them, but only in full: "T" and "Truee"
    // are refused. Otherwise the text must be a whole number text as ToNumber reads it, with zero
    // false and anything else true. An empty optional is not false, so a caller has to decide what
    // "yes" or an empty text means.
    const Case cases[] = {
        {"True", true}, {"False", false}, {" TRUE ", true}, {"false", false},
        {"1", true}, {"0", false}, {"-1", true}, {"0.0", false}, {"2.5", true}, {"1,000", true},
        {"", std::nullopt}, {"yes", std::nullopt}, {"T", std::nullopt}, {"1a", std::nullopt},
        {"Truee", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(rt::ToBoolean(QString::fromUtf8(c.text)), c.value);
    }
}

TEST(Convert, ToDateReadsTheFormsTheProgramWrites)
{
    // An invalid QDateTime, written {} in the table, stands for text that must be refused.
    struct Case { const char *text; QDateTime value; };
    // Slashed dates are month first, so 13/1/2024 is refused and not turned round. Two-digit years
    // fall in different centuries: 24 becomes 2024 and 45 becomes 1945. A date without a time gets
    // midnight, and a time without a date lands on rt::DayZero(). A bare "12" is no date.
    const Case cases[] = {
        {"2/3/2024", QDateTime(QDate(2024, 2, 3), QTime(0, 0))},
        {"02/03/2024 14:05", QDateTime(QDate(2024, 2, 3), QTime(14, 5))},
        {"2/3/2024 2:05:09 PM", Afternoon},
        {"12/05/2026 12:30 AM", QDateTime(QDate(2026, 12, 5), QTime(0, 30))},
        {"12/05/2026 12:30PM", QDateTime(QDate(2026, 12, 5), QTime(12, 30))},
        {"2/3/24", QDateTime(QDate(2024, 2, 3), QTime(0, 0))},
        {"2/3/45", QDateTime(QDate(1945, 2, 3), QTime(0, 0))},
        {"2024-02-03 14:05:09", Afternoon},
        {"2024-02-03T14:05:09.5", QDateTime(QDate(2024, 2, 3), QTime(14, 5, 9, 500))},
        {"2024/02/03", QDateTime(QDate(2024, 2, 3), QTime(0, 0))},
        {"February 3, 2024", QDateTime(QDate(2024, 2, 3), QTime(0, 0))},
        {"feb 03 2024", QDateTime(QDate(2024, 2, 3), QTime(0, 0))},
        {"2:30 PM", QDateTime(rt::DayZero(), QTime(14, 30))},
        {" 2/3/2024 ", QDateTime(QDate(2024, 2, 3), QTime(0, 0))},
        {"2/30/2024", {}}, {"13/1/2024", {}}, {"13:00 PM", {}}, {"25:00", {}},
        {"2/3/2024 10:61", {}}, {"Febtober 3, 2024", {}}, {"abc", {}}, {"", {}}, {"12", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<QDateTime> d = rt::ToDate(QString::fromUtf8(c.text));
        ASSERT_EQ(d.has_value(), c.value.isValid());
        // Both sides may rightly be empty at this point, so the value is read only when there is
        // one.
        if (d) {
            EXPECT_EQ(*d, c.value);
        }
        EXPECT_EQ(rt::IsDate(QString::fromUtf8(c.text)), c.value.isValid());
    }
}

TEST(Convert, NumbersAsTextTheTwoOldWays)
{
    struct Case { double value; const char *cstr; const char *str; };
    // CStr writes a plain number; Str keeps a place for the sign, blank when the number is not
    // negative, and drops the zero before the point, so 0.25 becomes " .25". The sum 0.1 + 0.2 is
    // 0.30000000000000004 in binary and must still print as 0.3, while all 15 digits of
    // 123456789012345 must stay.
    const Case cases[] = {
        {1500, "1500", " 1500"}, {1250.5, "1250.5", " 1250.5"}, {0.25, "0.25", " .25"},
        {-0.5, "-0.5", "-.5"}, {0, "0", " 0"}, {0.1 + 0.2, "0.3", " .3"},
        {-1234.125, "-1234.125", "-1234.125"}, {1e20, "1E+20", " 1E+20"},
        {123456789012345.0, "123456789012345", " 123456789012345"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cstr);
        EXPECT_EQ(rt::CStr(c.value), c.cstr);
        EXPECT_EQ(rt::Str(c.value), c.str);
    }
}

TEST(Convert, FixedFormsNeverFollowTheMachine)
{
    EXPECT_EQ(rt::ShortDate(QDate(2024, 2, 3)), "2/3/2024");
    // An invalid date gives an empty text, not a placeholder, and GeneralDate below does the same.
    EXPECT_EQ(rt::ShortDate(QDate()), "");
    EXPECT_EQ(rt::LongTime(QTime(14, 5, 9)), "2:05:09 PM");
    EXPECT_EQ(rt::LongTime(QTime(0, 0, 1)), "12:00:01 AM");
    EXPECT_EQ(rt::LongTime(QTime(12, 0)), "12:00:00 PM");
    EXPECT_EQ(rt::GeneralDate(Morning), "12/25/2024 9:07:03 AM");
    // GeneralDate leaves out the part that carries nothing: midnight prints the date alone, and a
    // moment on DayZero prints the time alone.
    EXPECT_EQ(rt::GeneralDate(QDateTime(QDate(2024, 2, 3), QTime(0, 0))), "2/3/2024");
    EXPECT_EQ(rt::GeneralDate(QDateTime(rt::DayZero(), QTime(14, 30))), "2:30:00 PM");
    EXPECT_EQ(rt::GeneralDate(QDateTime()), "");
}

TEST(Convert, FormatsNumbers)
{
    struct Case { double value; const char *pattern; const char *text; };
    // Rounding goes half away from zero on the decimal digits, so 2.5 with "0" gives 3 where CInt
    // gives 2. A value that rounds to zero loses its minus: -0.004 prints "0.00", but -0.005
    // prints "-0.01". A 0 forces a digit and a # does not, hence ".50" from "#####.00". An empty
    // pattern prints the number plainly.
    const Case cases[] = {
        {1234.565, "0.00", "1234.57"},         // its binary value lies below the half
        {2.675, "0.00", "2.68"}, {1.005, "0.00", "1.01"}, {-1.005, "0.00", "-1.01"},
        {-0.004, "0.00", "0.00"}, {-0.005, "0.00", "-0.01"}, {0, "0.00", "0.00"},
        {1234567.891, "0.00", "1234567.89"}, {1000000000000.5, "0.00", "1000000000000.50"},
        {0.5, "#####.00", ".50"}, {0, "#####.00", ".00"}, {1234567.891, "#####.00", "1234567.89"},
        {-12.345, "#####.00", "-12.35"}, {1234.567, "#####.00", "1234.57"},
        {1500, " 0.00", " 1500.00"}, {2.5, "0", "3"}, {-2.5, "0", "-3"}, {0.4, "0", "0"},
        {1234567.5, "#,##0.00", "1,234,567.50"}, {999.5, "#,##0", "1,000"}, {12, "#,##0", "12"},
        {0.25, "0.0#", "0.25"}, {0.2, "0.0#", "0.2"}, {5, "0.", "5."}, {12.5, ".00", "12.50"},
        {7, "\"No. \"000", "No. 007"}, {1.5, "", "1.5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " " << c.pattern);
        EXPECT_EQ(rt::Format(c.value, QString::fromUtf8(c.pattern)), c.text);
    }
    // Integers go through Format as well; the padding zeros count digits only, so -7 with "00" is
    // "-07" with the minus in front.
    EXPECT_EQ(rt::Format(41, "0000000000"), "0000000041");
    EXPECT_EQ(rt::Format(qint64(1234), "0"), "1234");
    EXPECT_EQ(rt::Format(-7, "00"), "-07");
}

TEST(Convert, FormatsMoneyAndNumericTextExactly)
{
    struct Case { const char *value; const char *pattern; const char *text; };
    const Case cases[] = {
        {"1234.565", "0.00", "1234.57"}, {"-0.005", "0.00", "-0.01"}, {"-0.0049", "0.00", "0.00"},
        {"922337203685477.5807", "0.00", "922337203685477.58"}, {"1234.565", "#####.00", "1234.57"},
        {"0.5", "#####.00", ".50"}, {"1250.5", "", "1250.5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " " << c.pattern);
        const QString pattern = QString::fromUtf8(c.pattern);
        // The parse result is dereferenced unchecked, so each amount put in the table above must
        // be one that Money::parse accepts.
        EXPECT_EQ(rt::Format(*Money::parse(QString::fromUtf8(c.value)), pattern), c.text);
    }

    // Numeric text is formatted from its own digits: 123456789012345678.125 has more digits than a
    // double can hold, yet must round to .13 with the rest intact. Text that is not wholly a
    // number, such as "12abc", comes back as it was.
    const Case texts[] = {
        {"1234.565", "0.00", "1234.57"}, {"1,250", "0.00", "1250.00"}, {" 12 ", "0.00", "12.00"},
        {"-0.5", "#####.00", "-.50"}, {"123456789012345678.125", "0.00", "123456789012345678.13"},
        {"", "0.00", ""}, {"abc", "0.00", "abc"}, {"12abc", "0.00", "12abc"},
        {"2/3/2024", "0.00", "2/3/2024"},     // a date is not formatted as a number
    };
    for (const Case &c : texts) {
        SCOPED_TRACE(testing::Message() << c.value << " " << c.pattern);
        EXPECT_EQ(rt::Format(QString::fromUtf8(c.value), QString::fromUtf8(c.pattern)), c.text);
    }
}

TEST(Convert, FormatsDatesWithTheOldTokens)
{
    struct Case { QDateTime value; const char *pattern; const char *text; };
    // The meaning of mm hangs on what precedes it: the month by default, the minute after an hour
    // token, while nn is the minute even without that context. An AM/PM token, though it comes
    // last, turns the hour to the 12-hour clock, even for HH, so the whole pattern must be known
    // before the hour is written. Quoted text and a character after a backslash are copied, and
    // named forms match in any case.
    const Case cases[] = {
        {Afternoon, "mm/dd/yyyy", "02/03/2024"},
        {Afternoon, "mm", "02"},                              // alone: the month
        {Afternoon, "MM/dd/yyyy hh:mm", "02/03/2024 14:05"},  // after an hour: the minute
        {Afternoon, "MM/dd/yyyy HH:mm:ss", "02/03/2024 14:05:09"},
        {Afternoon, "mm/dd/yyyy hh:mm:ss AM/PM", "02/03/2024 02:05:09 PM"},
        {Afternoon, "hh:mm AM/PM", "02:05 PM"}, {Afternoon, "HH:mm AM/PM", "02:05 PM"},
        {Afternoon, "hh:mmAM/PM", "02:05PM"}, {Afternoon, "MM/dd/yyyy hh:mmAMPM", "02/03/2024 02:05PM"},
        {Afternoon, "dddd, dd mmmm yyyy", "Saturday, 03 February 2024"},
        {Afternoon, "mmmm dd, yyyy", "February 03, 2024"}, {Afternoon, "mmmm", "February"},
        {Afternoon, "hh:mm:ss", "14:05:09"}, {Afternoon, "hh.mm", "14.05"},
        {Afternoon, "yyyy.MM.dd.hh.mm.ss", "2024.02.03.14.05.09"},
        {Afternoon, "yyyymmddhhnnss", "20240203140509"}, {Afternoon, "yyyy/mm/dd", "2024/02/03"},
        {Afternoon, "MM/DD/YYYY", "02/03/2024"}, {Afternoon, "m/d/yy", "2/3/24"},
        {Afternoon, "h:nn a/p", "2:05 p"}, {Afternoon, "h am/pm", "2 pm"}, {Afternoon, "ddd mmm", "Sat Feb"},
        {Afternoon, "\"Date: \"mm\\m", "Date: 02m"},
        {Morning, "mm/dd/yyyy hh:mm:ss AM/PM", "12/25/2024 09:07:03 AM"}, {Morning, "h:mm", "9:07"},
        {QDateTime(QDate(2024, 2, 3), QTime(0, 0)), "hh:mm AM/PM", "12:00 AM"},
        {QDateTime(QDate(2024, 2, 3), QTime(12, 0)), "hh:mm AM/PM", "12:00 PM"},
        {QDateTime(QDate(2024, 2, 3), QTime(12, 0)), "hh:mm", "12:00"},
        {Afternoon, "General Date", "2/3/2024 2:05:09 PM"}, {Afternoon, "short date", "2/3/2024"},
        {Afternoon, "Long Time", "2:05:09 PM"}, {Afternoon, "", "2/3/2024 2:05:09 PM"},
        {QDateTime(), "mm/dd/yyyy", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(rt::Format(c.value, QString::fromUtf8(c.pattern)), c.text);
    }
    // A bare date formats as its midnight, which the 12-hour clock writes as 12:00 AM.
    EXPECT_EQ(rt::Format(QDate(2024, 2, 3), "mm/dd/yyyy hh:mm AM/PM"), "02/03/2024 12:00 AM");
    EXPECT_EQ(rt::Format(QTime(14, 30), "hh:mm:ss"), "14:30:00");
    EXPECT_EQ(rt::Format(QDate(), "mm/dd/yyyy"), "");
}

// A report formats thousands of values with a few patterns, each read once and kept; reading
// many others in between (the kept ones are dropped now and then, also while the long date
// form formats with its own pattern inside) changes no text.
TEST(Convert, PatternsGiveTheSameTextsAfterManyOthers)
{
    // Each round brings two patterns not used before, one for dates and one for numbers, so 600 in
    // all pass through whatever is kept.
    for (int n = 0; n < 300; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(rt::Format(Afternoon, QStringLiteral("yyyy\"-%1\"").arg(n)), QStringLiteral("2024-%1").arg(n));
        // The # inside the quotes must stay text and not become a digit place: round 5 formats 5
        // with 0.00" #5" and expects "5.00 #5".
        EXPECT_EQ(rt::Format(double(n), QStringLiteral("0.00\" #%1\"").arg(n)), QStringLiteral("%1.00 #%1").arg(n));
        // The same three patterns return every seventh round, 43 times in all, so they are met
        // both while still kept and after having been dropped.
        if (n % 7 == 0) {
            EXPECT_EQ(rt::Format(Afternoon, "dddddd"), "Saturday, February 3, 2024");
            EXPECT_EQ(rt::Format(-1234.5, "#,##0.00;(#,##0.00)"), "(1,234.50)");
            EXPECT_EQ(rt::Format(Afternoon, "Medium Date"), "03-Feb-24");
        }
    }
}

TEST(Convert, FormatsDateText)
{
    // With a date pattern, text is first read as a date and then formatted. Text that is no date
    // comes back unchanged, including "12", which is not taken as a day number the way a numeric
    // value would be.
    EXPECT_EQ(rt::Format(QStringLiteral("2024-02-03 14:05:09"), "mm/dd/yyyy"), "02/03/2024");
    EXPECT_EQ(rt::Format(QStringLiteral("2/3/2024"), "mmmm dd, yyyy"), "February 03, 2024");
    EXPECT_EQ(rt::Format(QStringLiteral("not a date"), "mm/dd/yyyy"), "not a date");
    EXPECT_EQ(rt::Format(QStringLiteral("12"), "mm/dd/yyyy"), "12");
    EXPECT_EQ(rt::Format(QStringLiteral(""), "mm/dd/yyyy"), "");
}

TEST(Convert, ValOverflowsWhereTheOldRuntimeDid)
{
    // Nine hex digits need 33 bits, one more than the widest value Val wraps.
    EXPECT_THROW(rt::Val(u"&H100000000"), std::overflow_error);
    EXPECT_THROW(rt::Val(u"1e400"), std::overflow_error);
    EXPECT_THROW(rt::Val(u"1e99999999"), std::overflow_error);
    // Too small is no error: the value sinks to 0, while too large throws.
    EXPECT_DOUBLE_EQ(rt::Val(u"1e-400"), 0);
    // The exponent applies before scaling: 1.5e3 is 1500, or 15000000 ten-thousandths.
    EXPECT_EQ(rt::ValMoney(u"1.5e3 pesos").raw(), 15000000);
}

TEST(Convert, FormatsTheNamedForms)
{
    struct Case { double value; const char *pattern; const char *text; };
    // Percent multiplies by 100 before rounding, so 0.125 gives 12.50%. Currency puts negatives in
    // brackets, while Standard keeps the minus. In the last row 45325 is the day number of
    // February 3, 2024, and the .5 is noon, which the long date does not show.
    const Case numbers[] = {
        {1234.5, "General Number", "1234.5"}, {1234.5, "Currency", "1,234.50"},
        {-1234.5, "Currency", "(1,234.50)"}, {1234.5, "Fixed", "1234.50"}, {0.5, "Fixed", "0.50"},
        {1234.5, "Standard", "1,234.50"}, {-1234567.891, "standard", "-1,234,567.89"},
        {0.125, "Percent", "12.50%"}, {-0.5, "Percent", "-50.00%"}, {0, "Percent", "0.00%"},
        {1234.5, "Scientific", "1.23E+03"}, {0.000123, "Scientific", "1.23E-04"},
        {9.999, "Scientific", "1.00E+01"},     // rounding carries into the exponent
        {-5, "Scientific", "-5.00E+00"}, {0, "Scientific", "0.00E+00"},
        {2, "Yes/No", "Yes"}, {-1, "Yes/No", "Yes"}, {0, "Yes/No", "No"},
        {1, "True/False", "True"}, {0, "True/False", "False"}, {3, "On/Off", "On"}, {0, "On/Off", "Off"},
        {45325.5, "Long Date", "Saturday, February 3, 2024"},   // a number with a date form: a day number
    };
    for (const Case &c : numbers) {
        SCOPED_TRACE(testing::Message() << c.value << " " << c.pattern);
        EXPECT_EQ(rt::Format(c.value, QString::fromUtf8(c.pattern)), c.text);
    }
    struct DateCase { QDateTime value; const char *pattern; const char *text; };
    // The last row is the way back from the day number above: noon on February 3, 2024 formats as
    // 45325.50.
    const DateCase dates[] = {
        {Afternoon, "Long Date", "Saturday, February 3, 2024"}, {Afternoon, "Medium Date", "03-Feb-24"},
        {Afternoon, "Short Date", "2/3/2024"}, {Afternoon, "General Date", "2/3/2024 2:05:09 PM"},
        {Afternoon, "Long Time", "2:05:09 PM"}, {Afternoon, "Medium Time", "02:05 PM"},
        {Afternoon, "Short Time", "14:05"}, {Morning, "Medium Time", "09:07 AM"},
        {QDateTime(QDate(2024, 2, 3), QTime(12, 0)), "Fixed", "45325.50"},  // a date with a number form
    };
    for (const DateCase &c : dates) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(rt::Format(c.value, QString::fromUtf8(c.pattern)), c.text);
    }
    EXPECT_EQ(rt::Format(Money::fromCents(123450), "Standard"), "1,234.50");
    EXPECT_EQ(rt::Format(qint64(1234), "Currency"), "1,234.00");
    EXPECT_EQ(rt::Format(QStringLiteral("1234.5"), "Standard"), "1,234.50");
    EXPECT_EQ(rt::Format(QStringLiteral("2/3/2024"), "Long Date"), "Saturday, February 3, 2024");
    EXPECT_EQ(rt::Format(QStringLiteral("abc"), "Standard"), "abc");
}

TEST(Convert, FormatsSectionsAndPercent)
{
    struct Case { double value; const char *pattern; const char *text; };
    // Sections run positive, negative, zero. The negative section gets the value without its sign
    // and must supply its own mark, so -5 with (0.00) is "(5.00)". Zero uses the first section
    // when there is no third. E- writes the exponent's sign only when it is negative, giving
    // 1.2E04 but 1.2e-2.
    const Case cases[] = {
        {5, "0.00;(0.00)", "5.00"}, {-5, "0.00;(0.00)", "(5.00)"}, {0, "0.00;(0.00)", "0.00"},
        {0, "0.00;(0.00);\"nil\"", "nil"}, {-5, "0.00;;\"nil\"", "-5.00"},   // empty: the first section
        {-5, "0.00;\"minus \"0", "minus 5"}, {3, "0\";\"", "3;"},                   // a quoted ";" is text
        {0.256, "0%", "26%"}, {0.256, "0.0\"%\"", "0.3%"},                     // a quoted "%" does not scale
        {12345, "0.0E-00", "1.2E04"}, {0.0123, "0.0e-0", "1.2e-2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " " << c.pattern);
        EXPECT_EQ(rt::Format(c.value, QString::fromUtf8(c.pattern)), c.text);
    }
}

TEST(Convert, CIntAndCLngRoundHalfToEven)
{
    struct Case { double value; qint32 rounded; };
    // A half goes to the even neighbour, so 2.5 falls to 2 and 3.5 rises to 4. The range is
    // checked after rounding: 32767.4 still fits CInt, because it rounds to 32767.
    const Case cases[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {2.4999, 2}, {2.5001, 3},
        {-0.4, 0}, {32767.4, 32767},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(rt::CInt(c.value), c.rounded);
        EXPECT_EQ(rt::CLng(c.value), c.rounded);
    }
    EXPECT_THROW(rt::CInt(32767.5), std::overflow_error);      // rounds to 32768
    EXPECT_EQ(rt::CLng(32767.5), 32768);
    EXPECT_THROW(rt::CInt(-32769), std::overflow_error);
    // 2147483648 is one past the largest qint32, so CLng has to refuse it and not wrap to a
    // negative number.
    EXPECT_THROW(rt::CLng(2147483648.0), std::overflow_error);
    // NaN lies in no range and is reported as an overflow too, unlike Money::fromDouble, which
    // throws std::domain_error for it.
    EXPECT_THROW(rt::CLng(std::nan("")), std::overflow_error);
}
