/*
 * Checks how the field stream splits text, where it reports the end, and which values fit each
 * numeric width. The splitting cases go through leggi, which replays a string of read letters on
 * one stream and turns the results into strings, so a whole sequence compares as one vector. The
 * tests of the end and of the widths call the stream directly, because they expect exceptions.
 */
#include "model/campi.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/guasto.h"

namespace scenario {
namespace {

// One read of the stream: 't' a text field, '4' a 32-bit, '2' a 16-bit, '1' an 8-bit number.
std::vector<std::string> leggi(const std::string& byte, const std::string& letture) {
    Campi c(byte);
    std::vector<std::string> out;
    for (char l : letture) {
        switch (l) {
            case 't': out.push_back(c.testo()); break;
            case '4': out.push_back(std::to_string(c.intero32())); break;
            case '2': out.push_back(std::to_string(c.intero16())); break;
            case '1': out.push_back(std::to_string(c.intero8())); break;
        }
        // linea() gives the line on which the field began, even though the read may already have
        // consumed the line end and moved the stream to the next line.
        out.back().append("@").append(std::to_string(c.linea()));
    }
    // Added once, after the last read, so a case without it in atteso also asserts that bytes
    // remain.
    if (c.fine()) out.push_back("<fine>");
    return out;
}

struct Caso {
    const char* nome;
    std::string byte;
    // One letter per field, in reading order: atteso holds as many values, plus "<fine>" where the
    // end is expected.
    std::string letture;
    std::vector<std::string> atteso;  // each field "value@line", then "<fine>" when the end is reached
};

TEST(Campi, SplittingRules) {
    const std::vector<Caso> casi = {
        {"leading blanks skipped, trailing kept", " \t chiave  ,  testo \r\n", "tt",
         {"chiave  @1", "testo @1", "<fine>"}},
        {"CR LF, LF and a lone CR all end a line", "a\r\nb\nc\rd", "tttt",
         {"a@1", "b@2", "c@3", "d@4", "<fine>"}},
        {"an empty line is an empty field", "a\r\n\r\nb\r\n", "ttt", {"a@1", "@2", "b@3", "<fine>"}},
        {"quotes are ordinary characters", "\"a,b\"\r\n", "tt", {"\"a@1", "b\"@1", "<fine>"}},
        {"numbers end at blanks, commas and line ends", "15    59   30 \r\n", "222",
         {"15@1", "59@1", "30@1", "<fine>"}},
        {"empty numeric fields read 0", "v,  ,,7\r\n", "t444", {"v@1", "0@1", "0@1", "7@1", "<fine>"}},
        {"an empty field at the line end reads 0 and takes the line end", "v, 5,\r\nw\r\n", "t44t",
         {"v@1", "5@1", "0@1", "w@2", "<fine>"}},
        {"a non-number reads 0", "abc,1x,+4,-0,1.5,-,+\r\n", "4444444",
         {"0@1", "0@1", "4@1", "0@1", "0@1", "0@1", "0@1", "<fine>"}},
        {"a short line borrows values from the next", "pendenza, 500\r\n 6\r\nx\r\n", "t44t",
         {"pendenza@1", "500@1", "6@2", "x@3", "<fine>"}},
        {"values left over are read as keys", "sabbia, 1, 2\r\ncurva\r\n", "t4tt",
         {"sabbia@1", "1@1", "2@1", "curva@2", "<fine>"}},
        {"a text field after numbers runs to the comma", "7, 0, RONCEGNO - BAGNI ,x", "44tt",
         {"7@1", "0@1", "RONCEGNO - BAGNI @1", "x@1", "<fine>"}},
        {"blanks between a number and its delimiter", "3  , 4  \r\n5", "444",
         {"3@1", "4@1", "5@2", "<fine>"}},
        {"the end is reached by the last field, with or without a line end", "a,1", "t4",
         {"a@1", "1@1", "<fine>"}},
        {"the end is not reached while bytes remain", "a\r\n ", "t", {"a@1"}},
    };
    for (const auto& c : casi) EXPECT_EQ(leggi(c.byte, c.letture), c.atteso) << c.nome;
}

TEST(Campi, ReadingAtTheEndFails) {
    // The empty text is at its end from the start; the other two get there with a single text
    // read, one through its line end and one without any.
    for (const std::string& byte : {std::string(), std::string("x\r\n"), std::string("5")}) {
        Campi c(byte);
        if (!byte.empty()) c.testo();
        ASSERT_TRUE(c.fine()) << byte;
        // The end check comes before any change to the position, so a failed read leaves the
        // stream as it was and the three reads can share it.
        EXPECT_THROW(c.testo(), GuastoLettura) << byte;
        EXPECT_THROW(c.intero32(), GuastoLettura) << byte;
        EXPECT_THROW(c.intero8(), GuastoLettura) << byte;
    }
}

TEST(Campi, WidthOfTheReceivingField) {
    struct Larghezza {
        std::string token;
        std::function<int64_t(Campi&)> leggi;
        bool accettato;
    };
    // Widening to int64_t gives the three readers one signature, so a table row can hold any of
    // them.
    auto a32 = [](Campi& c) { return int64_t{c.intero32()}; };
    auto a16 = [](Campi& c) { return int64_t{c.intero16()}; };
    auto a8 = [](Campi& c) { return int64_t{c.intero8()}; };
    const std::vector<Larghezza> casi = {
        {"2147483647", a32, true},  {"2147483648", a32, false},      {"-2147483648", a32, true},
        {"-2147483649", a32, false}, {"99999999999999999999999", a32, false},
        {"32767", a16, true},       {"32768", a16, false},           {"-32768", a16, true},
        {"-32769", a16, false},     {"255", a8, true},               {"256", a8, false},
        {"0", a8, true},            {"-1", a8, false},
        // not a number at all: 0, whatever its digits
        {"99999999999999999999x", a8, true},
    };
    for (const auto& c : casi) {
        Campi campi(c.token + "\r\n");
        if (c.accettato)
            EXPECT_NO_THROW(c.leggi(campi)) << c.token;
        else
            EXPECT_THROW(c.leggi(campi), GuastoLettura) << c.token;
    }
    // Three widths read in sequence from one line, each at a limit of its range; the last field
    // ends with the bytes, without a delimiter.
    Campi limite("-2147483648,32767,255");
    EXPECT_EQ(limite.intero32(), INT32_MIN);
    EXPECT_EQ(limite.intero16(), 32767);
    EXPECT_EQ(limite.intero8(), 255);
}

}  // namespace
}  // namespace scenario
