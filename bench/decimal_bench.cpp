// The decimal engine against the decimal types a developer would pick instead, in the same
// binary and on the calculator's own work: the compiler's decimal128 (GCC only) and Boost's
// cpp_dec_float_50.
//   Commission      sales / 100 * rate, rounded to two places half away from zero
//   Multiply16 / Divide16   two 16-digit operands (division takes the long path)
//   TypedAmount     a typed amount converted and rounded to two places
//   Percent         sales / 100 alone, the division by a power of ten
//
//   decimal_bench --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true

#include "bench/FixedIterations.h"
#include "runtime/decimal/DecimalStack.h"
#include "runtime/decimal/DecimalText.h"

#include <boost/multiprecision/cpp_dec_float.hpp>

#include <array>
#include <cstdint>
#include <string_view>

#if defined(__GNUC__) && !defined(__clang__)
#include <decimal/decimal>
#define TAMBERLO_DECIMAL128_BASELINE 1
#endif

namespace {

using namespace tamberlo;

// A few different amounts, so that no single value's path is all that is measured.
struct Amount {
    std::array<std::uint8_t, 6> sales; // DECIMAL(11,2)
    std::array<std::uint8_t, 4> rate;  // DECIMAL(7,2)
    long long salesCents;
    long long rateHundredths;
};

constexpr Amount amounts[] = {
    {{0x00, 0x00, 0x00, 0x12, 0x34, 0x56}, {0x00, 0x00, 0x07, 0x50}, 123456, 750},
    {{0x00, 0x00, 0x00, 0x00, 0x33, 0x33}, {0x00, 0x00, 0x01, 0x50}, 3333, 150},
    {{0x00, 0x09, 0x87, 0x65, 0x43, 0x21}, {0x00, 0x00, 0x12, 0x50}, 987654321, 1250},
    {{0xF0, 0x00, 0x00, 0x00, 0x00, 0x07}, {0x00, 0x09, 0x99, 0x99}, -7, 99999},
};
constexpr std::size_t amountCount = sizeof amounts / sizeof amounts[0];

constexpr std::string_view typedAmounts[] = {"1234.56", "99.5", "1000000", "0.07"};

void Commission_Tamberlo(benchmark::State& state) {
    std::uint8_t commission[6];
    std::size_t i = 0;
    for (auto _ : state) {
        const Amount& amount = amounts[i++ % amountCount];
        pushDecimal(amount.sales.data(), 6, 2);
        pushLong(100);
        decimalDivide();
        pushDecimal(amount.rate.data(), 4, 2);
        decimalMultiply();
        storeDecimal(commission, 6, 2);
        benchmark::DoNotOptimize(commission);
    }
}
TAMBERLO_BENCHMARK(Commission_Tamberlo);

void Percent_Tamberlo(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        pushDecimal(amounts[i++ % amountCount].sales.data(), 6, 2);
        pushLong(100);
        decimalDivide();
        benchmark::DoNotOptimize(popWorkingDecimal());
    }
}
TAMBERLO_BENCHMARK(Percent_Tamberlo);

WorkingDecimal operand(std::string_view text) {
    return decimalFromText(text);
}

// Sixteen significant digits each, eight of them after the point: the product (32 digits)
// stays below 10^31, where both sides keep it exactly.
constexpr std::string_view left16 = "12345678.90123456";
constexpr std::string_view right16 = "98765432.10987654";

void Multiply16_Tamberlo(benchmark::State& state) {
    const WorkingDecimal a = operand(left16), b = operand(right16);
    for (auto _ : state) {
        pushWorkingDecimal(a);
        pushWorkingDecimal(b);
        decimalMultiply();
        benchmark::DoNotOptimize(popWorkingDecimal());
    }
}
TAMBERLO_BENCHMARK(Multiply16_Tamberlo);

void Divide16_Tamberlo(benchmark::State& state) {
    const WorkingDecimal a = operand(left16), b = operand(right16);
    for (auto _ : state) {
        pushWorkingDecimal(a);
        pushWorkingDecimal(b);
        decimalDivide();
        benchmark::DoNotOptimize(popWorkingDecimal());
    }
}
TAMBERLO_BENCHMARK(Divide16_Tamberlo);

void TypedAmount_Tamberlo(benchmark::State& state) {
    std::uint8_t stored[6];
    std::size_t i = 0;
    for (auto _ : state) {
        pushText(typedAmounts[i++ % 4]);
        storeDecimal(stored, 6, 2);
        benchmark::DoNotOptimize(stored);
    }
}
TAMBERLO_BENCHMARK(TypedAmount_Tamberlo);

#ifdef TAMBERLO_DECIMAL128_BASELINE

using std::decimal::decimal128;

// The same 16-digit operands, as coefficients with eight places.
constexpr long long left16Coefficient = 1234567890123456LL;
constexpr long long right16Coefficient = 9876543210987654LL;

// Rounded half away from zero to whole hundredths, as the stores above do.
long long toCents(decimal128 value) {
    const decimal128 scaled = value * decimal128(100);
    const decimal128 half = std::decimal::make_decimal128(5LL, -1);
    return std::decimal::decimal_to_long_long(scaled < decimal128(0) ? scaled - half
                                                                     : scaled + half);
}

void Commission_Decimal128(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        const Amount& amount = amounts[i++ % amountCount];
        const decimal128 sales = std::decimal::make_decimal128(amount.salesCents, -2);
        const decimal128 rate = std::decimal::make_decimal128(amount.rateHundredths, -2);
        benchmark::DoNotOptimize(toCents(sales / decimal128(100) * rate));
    }
}
TAMBERLO_BENCHMARK(Commission_Decimal128);

void Percent_Decimal128(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        const decimal128 sales =
            std::decimal::make_decimal128(amounts[i++ % amountCount].salesCents, -2);
        decimal128 percent = sales / decimal128(100);
        benchmark::DoNotOptimize(percent);
    }
}
TAMBERLO_BENCHMARK(Percent_Decimal128);

void Multiply16_Decimal128(benchmark::State& state) {
    decimal128 a = std::decimal::make_decimal128(left16Coefficient, -8);
    decimal128 b = std::decimal::make_decimal128(right16Coefficient, -8);
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        decimal128 product = a * b;
        benchmark::DoNotOptimize(product);
    }
}
TAMBERLO_BENCHMARK(Multiply16_Decimal128);

void Divide16_Decimal128(benchmark::State& state) {
    decimal128 a = std::decimal::make_decimal128(left16Coefficient, -8);
    decimal128 b = std::decimal::make_decimal128(right16Coefficient, -8);
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        decimal128 quotient = a / b;
        benchmark::DoNotOptimize(quotient);
    }
}
TAMBERLO_BENCHMARK(Divide16_Decimal128);

// decimal128 has no text conversion of its own: the digits and the point are read by hand.
decimal128 parseAmount(std::string_view text) {
    long long coefficient = 0;
    int exponent = 0;
    bool fraction = false;
    for (const char c : text) {
        if (c == '.') {
            fraction = true;
        } else {
            coefficient = coefficient * 10 + (c - '0');
            exponent -= fraction;
        }
    }
    return std::decimal::make_decimal128(coefficient, exponent);
}

void TypedAmount_Decimal128(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(toCents(parseAmount(typedAmounts[i++ % 4])));
}
TAMBERLO_BENCHMARK(TypedAmount_Decimal128);

#endif

using boost::multiprecision::cpp_dec_float_50;

// Rounded half away from zero to whole hundredths.
long long toCents(const cpp_dec_float_50& value) {
    const cpp_dec_float_50 cents = boost::multiprecision::round(value * 100);
    return cents.convert_to<long long>();
}

// The operands are built before the loop, so that only the arithmetic is measured.
struct BoostAmount {
    cpp_dec_float_50 sales;
    cpp_dec_float_50 rate;
};

std::array<BoostAmount, amountCount> boostAmounts() {
    std::array<BoostAmount, amountCount> result;
    for (std::size_t i = 0; i < amountCount; ++i) {
        result[i].sales = cpp_dec_float_50(amounts[i].salesCents) / 100;
        result[i].rate = cpp_dec_float_50(amounts[i].rateHundredths) / 100;
    }
    return result;
}

void Commission_CppDecFloat50(benchmark::State& state) {
    const auto operands = boostAmounts();
    std::size_t i = 0;
    for (auto _ : state) {
        const BoostAmount& amount = operands[i++ % amountCount];
        const cpp_dec_float_50 commission = amount.sales / 100 * amount.rate;
        benchmark::DoNotOptimize(toCents(commission));
    }
}
TAMBERLO_BENCHMARK(Commission_CppDecFloat50);

void Percent_CppDecFloat50(benchmark::State& state) {
    const auto operands = boostAmounts();
    std::size_t i = 0;
    for (auto _ : state) {
        cpp_dec_float_50 percent = operands[i++ % amountCount].sales / 100;
        benchmark::DoNotOptimize(percent);
    }
}
TAMBERLO_BENCHMARK(Percent_CppDecFloat50);

void Multiply16_CppDecFloat50(benchmark::State& state) {
    const cpp_dec_float_50 a(left16.data()), b(right16.data());
    for (auto _ : state) {
        cpp_dec_float_50 product = a * b;
        benchmark::DoNotOptimize(product);
    }
}
TAMBERLO_BENCHMARK(Multiply16_CppDecFloat50);

void Divide16_CppDecFloat50(benchmark::State& state) {
    const cpp_dec_float_50 a(left16.data()), b(right16.data());
    for (auto _ : state) {
        cpp_dec_float_50 quotient = a / b;
        benchmark::DoNotOptimize(quotient);
    }
}
TAMBERLO_BENCHMARK(Divide16_CppDecFloat50);

// Boost reads the text itself.
void TypedAmount_CppDecFloat50(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(toCents(cpp_dec_float_50(typedAmounts[i++ % 4].data())));
}
TAMBERLO_BENCHMARK(TypedAmount_CppDecFloat50);

} // namespace

BENCHMARK_MAIN();
