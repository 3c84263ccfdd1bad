// The command line of tamberlo: what it answers by itself, and what starts the calculator.

#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <regex>
#include <vector>

namespace tamberlo::app {
namespace {

// Puts "tamberlo" in front as argv[0], so each case lists only the real arguments and `{}` reaches
// answerCommandLine as argc 1; an empty optional back means nothing was answered and the
// calculator should start.
std::optional<CommandLineAnswer> answer(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "tamberlo");
    // The vector lives until the call returns, so the pointers handed over as argv stay valid for
    // the whole call.
    return answerCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

// Only a missing option list or a "-session" followed by a value gives no answer; everything else
// is answered by the command line itself.
TEST(CommandLine, WithoutOptionsOrWithASessionTheCalculatorStarts) {
    EXPECT_FALSE(answer({}));
    EXPECT_FALSE(answerCommandLine(0, nullptr)); // started with an empty argv
    EXPECT_FALSE(answer({"-session", "10d3f2a_1"}));
    // "-session" takes the next argument as its value even when that argument looks like an
    // option, so the second "-session" is not read as an option.
    EXPECT_FALSE(answer({"--session", "-session"})); // the value is the session, whatever it is
}

TEST(CommandLine, HelpAndVersionGoToStandardOutputWithStatusZero) {
    for (const char* help : {"-h", "--help"}) {
        auto result = answer({help});
        ASSERT_TRUE(result) << help;
        EXPECT_EQ(result->status, 0);
        // rfind with position 0 can only match at the start, so this checks that the help text
        // begins with the usage line.
        EXPECT_EQ(result->out.rfind("Usage: tamberlo [OPTION]\n", 0), 0u) << result->out;
        EXPECT_NE(result->out.find("--version"), std::string::npos);
        EXPECT_EQ(result->err, "");
    }
    auto version = answer({"--version"});
    ASSERT_TRUE(version);
    EXPECT_EQ(version->status, 0);
    // regex_match must cover the whole text: the name, one blank, digits, a point, digits and a
    // single newline, with nothing before or after.
    EXPECT_TRUE(std::regex_match(version->out, std::regex("tamberlo [0-9]+\\.[0-9]+\n")))
        << version->out;
    EXPECT_EQ(version->err, "");
}

// Every refused command line gives status 2, nothing on standard output, and one message line
// followed by the usage.
TEST(CommandLine, WhatIsNotUnderstoodIsOneLineAndTheUsageOnStandardErrorWithStatusTwo) {
    struct Case {
        std::vector<const char*> arguments;
        const char* line;
    };
    const Case cases[] = {
        {{"--bogus"}, "tamberlo: unknown option '--bogus'"},
        {{"-x"}, "tamberlo: unknown option '-x'"},
        {{"--Help"}, "tamberlo: unknown option '--Help'"},
        {{"--version=2"}, "tamberlo: unknown option '--version=2'"},
        {{"-hv"}, "tamberlo: unknown option '-hv'"},
        {{"sales.txt"}, "tamberlo: unexpected argument 'sales.txt'"},
        {{"-"}, "tamberlo: unexpected argument '-'"},
        {{""}, "tamberlo: unexpected argument ''"},
        {{"-session"}, "tamberlo: missing the session after '-session'"},
        {{"-session", "x", "--bogus"}, "tamberlo: unknown option '--bogus'"},
        // The first argument that answers decides.
        {{"--bogus", "--help"}, "tamberlo: unknown option '--bogus'"},
    };
    for (const Case& c : cases) {
        auto result = answer(c.arguments);
        ASSERT_TRUE(result) << c.line;
        EXPECT_EQ(result->status, 2) << c.line;
        EXPECT_EQ(result->out, "") << c.line;
        // The help output is taken from a live "--help" run, so the expected error text follows
        // any change to the usage without editing this table.
        EXPECT_EQ(result->err, std::string(c.line) + "\n" + answer({"--help"})->out);
    }
    // "--help" comes first here and answers before "--bogus" is looked at, so the status is 0, not
    // 2.
    EXPECT_EQ(answer({"--help", "--bogus"})->status, 0);
    // The first answering argument wins, so "--help" after "--version" adds nothing to the version
    // line.
    EXPECT_EQ(answer({"--version", "--help"})->out, answer({"--version"})->out);
}

} // namespace
} // namespace tamberlo::app
