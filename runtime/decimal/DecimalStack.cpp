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

// Puts `make`'s value into the entry in the digit form.
template <typename Make>
void setDigits(Entry& entry, Make make) {
    ::new (static_cast<void*>(&entry.value)) WorkingDecimal(make());
    entry.compact = false;
}

// Pushes the value `make` returns in the digit form, constructed right in the entry instead of
// being copied there.
template <typename Make>
void pushDigits(Make make) {
    setDigits(push(), make);
}

// Pushes a compact value that `make` writes into the new top entry, returning whether it did.
// The usual push is this and nothing else; anything else (a full stack, a value that `make`
// declines) is left to `otherwise`, which must do the whole push.
template <typename Make, typename Otherwise>
[[gnu::always_inline]] inline void pushCompact(Make make, Otherwise otherwise) {
    DecimalStackState& state = stack();
    const int count = state.count;
    if (count < decimalStackCapacity) [[likely]] {
        Entry& top = state.entries[static_cast<std::size_t>(count)];
        if (make(top.number)) {
            top.compact = true;
            state.count = count + 1;
            return;
        }
    }
    otherwise();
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

// Replaces the second entry by operation(second, top) and drops the top. The usual operation
// is `compact` on two compact entries, inline and nothing else; anything else (too few entries,
// operands it declines) is left to `general`.
template <auto compact, auto general>
[[gnu::always_inline]] inline void applyOperator() {
    DecimalStackState& state = stack();
    const int count = state.count;
    if (count >= 2) [[likely]] {
        Entry& second = state.entries[static_cast<std::size_t>(count - 2)];
        Entry& top = state.entries[static_cast<std::size_t>(count - 1)];
        if (second.compact && top.compact && compact(second.number, top.number)) {
            state.count = count - 1;
            return;
        }
    }
    general();
}

// The operator on the digit forms, or `compact` first when both entries are compact; apart,
// so that the usual operation pays for none of its registers.
template <auto digits, auto compact = nullptr>
[[gnu::noinline]] void applyGenerally() {
    DecimalStackState& state = stack();
    Entry& second = entry(state, 1);
    Entry& top = state.entries[static_cast<std::size_t>(state.count - 1)];
    --state.count;
    if constexpr (compact != nullptr)
        if (second.compact && top.compact && compact(second.number, top.number))
            return;
    digits(digitsOf(second), digitsOf(top));
}

// Pushes a stored variable: in the compact form unless a digit nibble is above 9.
[[gnu::noinline]] void pushVariableGenerally(const void* address, int bytes, int places,
                                             DecimalLayout layout) {
    Entry& top = push();
    top.compact = readCompactVariable(address, bytes, places, layout, top.number);
    if (!top.compact)
        setDigits(top, [=] { return readDecimalVariable(address, bytes, places, layout); });
}

void pushVariable(const void* address, int bytes, int places, DecimalLayout layout) {
    pushCompact(
        [=](CompactDecimal& number) {
            return readShortCompactVariable(address, bytes, places, layout, number);
        },
        [=] { pushVariableGenerally(address, bytes, places, layout); });
}

[[gnu::noinline]] void pushWorkingDecimalGenerally(const WorkingDecimal& value) {
    Entry& top = push();
    top.compact = compactFromDigits(value, top.number);
    if (!top.compact)
        setDigits(top, [&] { return sanitised(value); });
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
    pushCompact([&](CompactDecimal& number) { return compactFromUsualDigits(value, number); },
                [&] { pushWorkingDecimalGenerally(value); });
}

void decimalAdd() {
    applyGenerally<addInPlace>();
}

void decimalSubtract() {
    applyGenerally<subtractInPlace>();
}

void decimalMultiply() {
    applyOperator<multiplyCompact, applyGenerally<multiplyInPlace>>();
}

void decimalDivide() {
    applyOperator<divideCompactByPowerOfTen,
                  applyGenerally<divideInPlace, divideCompactByInteger>>();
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
