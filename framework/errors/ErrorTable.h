#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace tamberlo {

// The ids of the built-in error table's entries, named after what each reports; Raise and
// AskById take them. The table itself (ErrorTable.cpp) lists them in its stored order.
namespace errorId {
inline constexpr std::uint16_t recordRetrievalFailed = 1;
inline constexpr std::uint16_t accessDenied = 2;
inline constexpr std::uint16_t recordAdded = 3;
inline constexpr std::uint16_t recordInsertFailed = 4;
inline constexpr std::uint16_t addNewRecord = 5;
inline constexpr std::uint16_t fileCloseFailed = 6;
inline constexpr std::uint16_t changedByAnotherStation = 7;
inline constexpr std::uint16_t changedByAnotherStationShown = 8;
inline constexpr std::uint16_t changedOrDeletedByAnotherStation = 9;
inline constexpr std::uint16_t confirmCancel = 10;
inline constexpr std::uint16_t confirmDelete = 11;
inline constexpr std::uint16_t fileCreationFailed = 12;
inline constexpr std::uint16_t recordDeleteFailed = 13;
inline constexpr std::uint16_t deleteNotAllowed = 14;
inline constexpr std::uint16_t duplicateKey = 15;
inline constexpr std::uint16_t valueNotInFile = 16;
inline constexpr std::uint16_t valueNotInList = 17;
inline constexpr std::uint16_t valueOutOfRange = 18;
inline constexpr std::uint16_t valueTooHigh = 19;
inline constexpr std::uint16_t valueTooLow = 20;
inline constexpr std::uint16_t fileLoadFailed = 21;
inline constexpr std::uint16_t wmfNextRecordFailed = 22;
inline constexpr std::uint16_t insertNotAllowed = 23;
inline constexpr std::uint16_t transactionCancelled = 24;
inline constexpr std::uint16_t noRecords = 25;
inline constexpr std::uint16_t fileOpenFailed = 26;
inline constexpr std::uint16_t procedureNotDefined = 27;
inline constexpr std::uint16_t recordChangeFailed = 28;
inline constexpr std::uint16_t keyNotBuilt = 29;
inline constexpr std::uint16_t invalidKey = 30;
inline constexpr std::uint16_t recordHeld = 31;
inline constexpr std::uint16_t referencedRecordDelete = 33;
inline constexpr std::uint16_t referencedRecordUpdate = 34;
inline constexpr std::uint16_t autoIncrementFailed = 35;
inline constexpr std::uint16_t recordDeleteRetry = 36;
inline constexpr std::uint16_t recordUpdateRetry = 37;
inline constexpr std::uint16_t saveRecord = 38;
inline constexpr std::uint16_t beginningOfFile = 39;
inline constexpr std::uint16_t endOfFile = 40;
inline constexpr std::uint16_t updateNotAllowed = 41;
inline constexpr std::uint16_t fileUsedBeforeOpen = 42;
inline constexpr std::uint16_t viewOpenFailed = 43;
inline constexpr std::uint16_t unsupportedQueryColumn = 44;
inline constexpr std::uint16_t smtpError = 45;
inline constexpr std::uint16_t nntpError = 46;
inline constexpr std::uint16_t socketError = 47;
inline constexpr std::uint16_t wmfQueueAddFailed = 48;
inline constexpr std::uint16_t wmfInvalidFile = 49;
inline constexpr std::uint16_t wmfInvalidControl = 50;
inline constexpr std::uint16_t wmfIdNotFound = 51;
inline constexpr std::uint16_t reportCommentMalformed = 52;
inline constexpr std::uint16_t reportUnknownProperty = 53;
} // namespace errorId

// The built-in error table in its packed form: a 16-bit little-endian count, then per entry a
// 16-bit little-endian id, a severity byte, a length byte and the title, a length byte and the
// message. The bytes live for the whole run, so entries may refer into them.
std::span<const std::uint8_t> builtInErrorTable();

// How many entries the built-in table holds.
std::size_t builtInErrorCount();

} // namespace tamberlo
