#include "runtime/decimal/DecimalStack.h"

#include "runtime/decimal/CompactArithmetic.h"
#include "runtime/decimal/CompactDecimal.h"
#include "runtime/decimal/CompactLayout.h"
#include "runtime/decimal/DecimalArithmetic.h"
#include "runtime/decimal/DecimalConversion.h"
#include "runtime/decimal/DecimalLayout.h"
#include "runtime/decimal/DecimalText.h"
#include "runtime/decimal/RuntimeFault.h"

#include <cstring>
#include <new>

namespace tamberlo {

namespace {

// An entry holds its value in the compact form while it has one and no operation has needed
// the digit form: amounts, rates, integers and their products and quotients mostly stay
// compact from their push to their store. Text and reals are pushed in the digit form. In
// this order the entry takes 128 bytes, so that finding one is a shift.
struct Entry {
    WorkingDecimal value;  // the value unless `compact`
    CompactDecimal number; // the value while `compact`
    bool compact = false;
};

struct DecimalStackState {
    std::array<Entry, decimalStackCapacity> entries{};
    int count = 0;
};

// Constant-initialised, so a thread's first use costs nothing and no thread sees another's.
constinit thread_local DecimalStackState t_stack;

// Each operation looks the thread's stack up once and works on its entries in place; the
// checks stay inline and the faults themselves are raised out of line.
DecimalStackState& stack() {
    return t_stack;
}

// The new top entry; the caller fills it.
Entry& push() {
    DecimalStackState& state = stack();
    if (state.count == decimalStackCapacity) [[unlikely]]
        raiseRuntimeFault("decimal stack full");
    return state.entries[static_cast<std::size_t>(state.count++)];
}

// Pushes the value `make` returns, constructed right in the entry instead of being copied there.
template <typename Make>
void pushDigits(Make make) {
    Entry& top = push();
    ::new (static_cast<void*>(&top.value)) WorkingDecimal(make());
    top.compact = false;
}

// The entry `depth` places below the top (0 is the top); the stack must hold that many more.
Entry& entry(DecimalStackState& state, int depth) {
    if (state.count <= depth) [[unlikely]]
        raiseRuntimeFault("decimal stack empty");
    return state.entries[static_cast<std::size_t>(state.count - 1 - depth)];
}

// The top entry, dropped from the stack; it stays readable until the next push.
Entry& pop() {
    DecimalStackState& state = stack();
    Entry& top = entry(state, 0);
    --state.count;
    return top;
}

// The entry's value in the digit form, which it keeps from now on.
WorkingDecimal& digitsOf(Entry& entry) {
    if (entry.compact) {
        ::new (static_cast<void*>(&entry.value)) WorkingDecimal(digitForm(entry.number));
        entry.compact = false;
    }
    return entry.value;
}

// The digit form's operator on two entries; apart, so that the compact route does not pay for
// its registers.
template <auto digits>
[[gnu::noinline]] void applyToDigits(Entry& left, Entry& right) {
    digits(digitsOf(left), digitsOf(right));
}

// Replaces the second entry by operation(second, top) and drops the top: by `compact` when both
// entries are compact and it decides, else by `digits` on the digit forms.
template <auto compact, auto digits>
void applyOperator() {
    DecimalStackState& state = stack();
    Entry& second = entry(state, 1);
    Entry& top = state.entries[static_cast<std::size_t>(state.count - 1)];
    --state.count;
    if (second.compact && top.compact && compact(second.number, top.number))
        return;
    applyToDigits<digits>(second, top);
}

bool noCompactRoute(CompactDecimal&, CompactDecimal&) {
    return false;
}

// Puts `make`'s value into the entry in the digit form; apart, so that the compact route does
// not pay for its registers.
template <typename Make>
[[gnu::noinline]] void setDigits(Entry& entry, Make make) {
    ::new (static_cast<void*>(&entry.value)) WorkingDecimal(make());
    entry.compact = false;
}

// Pushes a stored variable: in the compact form unless a digit nibble is above 9.
void pushVariable(const void* address, int bytes, int places, DecimalLayout layout) {
    Entry& top = push();
    top.compact = readCompactVariable(address, bytes, places, layout, top.number);
    if (!top.compact) [[unlikely]]
        setDigits(top, [=] { return readDecimalVariable(address, bytes, places, layout); });
}

void pushInteger(std::uint32_t magnitude, std::int8_t sign) {
    Entry& top = push();
    top.number = compactFromInteger(magnitude, sign);
    top.compact = true;
}

void storeVariable(void* address, int bytes, int places, DecimalLayout layout) {
    Entry& top = pop();
    if (top.compact)
        writeCompactVariable(top.number, address, bytes, places, layout);
    else
        writeDecimalVariableInPlace(top.value, address, bytes, places, layout);
}

} // namespace

void pushLong(std::int32_t value) {
    const auto magnitude =
        value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    pushInteger(magnitude, value < 0 ? -1 : 1);
}

void pushUnsignedLong(std::uint32_t value) {
    pushInteger(value, 1);
}

void pushReal(double value) {
    pushDigits([=] { return decimalFromReal(value); });
}

void pushText(std::string_view text) {
    pushDigits([=] { return decimalFromText(text); });
}

void pushDecimal(const void* address, int bytes, int places) {
    pushVariable(address, bytes, places, DecimalLayout::Decimal);
}

void pushPackedDecimal(const void* address, int bytes, int places) {
    pushVariable(address, bytes, places, DecimalLayout::PackedDecimal);
}

void pushWorkingDecimal(const WorkingDecimal& value) {
    Entry& top = push();
    top.compact = compactFromDigits(value, top.number);
    if (!top.compact) [[unlikely]]
        setDigits(top, [&] { return sanitised(value); });
}

void decimalAdd() {
    applyOperator<noCompactRoute, addInPlace>();
}

void decimalSubtract() {
    applyOperator<noCompactRoute, subtractInPlace>();
}

void decimalMultiply() {
    applyOperator<multiplyCompact, multiplyInPlace>();
}

void decimalDivide() {
    applyOperator<divideCompact, divideInPlace>();
}

void decimalNegate() {
    Entry& top = entry(stack(), 0);
    if (top.compact)
        top.number.sign = static_cast<std::int8_t>(-top.number.sign);
    else
        top.value.sign = static_cast<std::int8_t>(-top.value.sign);
}

void decimalAbsolute() {
    Entry& top = entry(stack(), 0);
    std::int8_t& sign = top.compact ? top.number.sign : top.value.sign;
    if (sign != 0)
        sign = 1;
}

int compareDecimals() {
    DecimalStackState& state = stack();
    Entry& second = entry(state, 1);
    const int result = compareInPlace(digitsOf(second), digitsOf(entry(state, 0)));
    state.count -= 2;
    return result;
}

int compareDecimalsReversed() {
    DecimalStackState& state = stack();
    Entry& second = entry(state, 1);
    const int result = compareInPlace(digitsOf(entry(state, 0)), digitsOf(second));
    state.count -= 2;
    return result;
}

int popTruth() {
    const Entry& top = pop();
    return (top.compact ? isZero(top.number) : isZero(top.value)) ? 0 : 1;
}

std::int32_t popLong() {
    return decimalToLong(digitsOf(pop()));
}

std::uint32_t popUnsignedLong() {
    return decimalToUnsignedLong(digitsOf(pop()));
}

double popReal() {
    return decimalToReal(digitsOf(pop()));
}

void popText(char* buffer, std::size_t size) {
    const WorkingDecimal& value = digitsOf(pop());
    if (size == 0 || !buffer)
        return;
    char text[maxPlainTextLength];
    const std::size_t length = writePlainText(value, text);
    if (length + 1 > size) {
        buffer[0] = '\0';
        return;
    }
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
}

WorkingDecimal popWorkingDecimal() {
    const Entry& top = pop();
    if (top.compact)
        return digitForm(top.number);
    return top.value;
}

void storeDecimal(void* address, int bytes, int places) {
    storeVariable(address, bytes, places, DecimalLayout::Decimal);
}

void storePackedDecimal(void* address, int bytes, int places) {
    storeVariable(address, bytes, places, DecimalLayout::PackedDecimal);
}

int decimalStackDepth() {
    return stack().count;
}

} // namespace tamberlo
