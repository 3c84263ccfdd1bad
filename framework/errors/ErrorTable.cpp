/*
 * Builds the built-in error table at compile time: the rows are checked for distinct ids, then
 * packed into a constant byte array in the layout the header describes. packedSize sizes the
 * array, pack fills it through put and putText, and lengthByte stops the build when a text will
 * not fit its length byte. Only the packed bytes and the row count are reachable from outside.
 */
#include "framework/errors/ErrorTable.h"

#include "framework/Severity.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace tamberlo {
namespace {

// One entry as written in the source; pack copies the severity byte unchanged and reads both
// texts, which view string literals and so stay valid for the whole run.
struct Row {
    std::uint16_t id;
    std::uint8_t severity;
    std::string_view title;
    std::string_view message;
};

// In stored order. A "|" in a message is a line break in the system message box; the double
// and trailing spaces are part of the texts.
constexpr Row rows[] = {
    {errorId::invalidKey, SeverityNotice, "Invalid Key",
     "%File key file is invalid. Key must be rebuilt."},
    {errorId::keyNotBuilt, SeverityStop, "Key was not built",
     "Error: (%ErrorText) repairing key for %File."},
    {errorId::fileCreationFailed, SeverityStop, "File Creation Error",
     "Error: (%ErrorText) creating %File."},
    {errorId::procedureNotDefined, SeverityNotice, "Procedure not defined",
     "The Procedure %Message has not been defined."},
    {errorId::valueTooHigh, SeverityNotice, "Range Error",
     "The value of %Field must be lower than %Message."},
    {errorId::valueTooLow, SeverityNotice, "Range Error",
     "The value of %Field must be higher than %Message."},
    {errorId::valueOutOfRange, SeverityNotice, "Range Error",
     "The value of %Field must be in range %Message."},
    {errorId::valueNotInFile, SeverityNotice, "Field contents error",
     "The value of %Field must be found in the %Message file."},
    {errorId::referencedRecordUpdate, SeverityNotice, "Referential Integrity Update Error",
     "This record is referenced from the file %File. Linking field(s) have been restricted from "
     "change and have been reset to original values."},
    {errorId::referencedRecordDelete, SeverityNotice, "Referential Integrity Delete Error",
     "This record is referenced from the file %File. This record cannot be deleted while these "
     "references exist."},
    {errorId::recordInsertFailed, SeverityNotice, "Record Insert Error",
     "An error was experienced during the creation of a record.|File: %File|Error: %ErrorText."},
    {errorId::changedByAnotherStation, SeverityNotice, "Record Was Not Updated",
     "This record was changed by another station."},
    {errorId::changedByAnotherStationShown, SeverityNotice, "Record Was Not Updated",
     "This record was changed by another station. Those changes will now be displayed. Use the "
     "Ditto Button or Ctrl+H to recall your changes."},
    {errorId::recordUpdateRetry, SeverityAsk, "Record Update Error",
     "An error was experienced changing this record. Do you want to try to save again?"},
    {errorId::recordDeleteRetry, SeverityAsk, "Record Delete Error",
     "An error was experienced deleting this record. Do you want to try to delete it again?"},
    {errorId::insertNotAllowed, SeverityNotice, "Invalid Request",
     "This form cannot be used to insert a record"},
    {errorId::updateNotAllowed, SeverityNotice, "Invalid Request",
     "This form cannot be used to update a record"},
    {errorId::deleteNotAllowed, SeverityNotice, "Invalid Request",
     "This form cannot be used to delete a record"},
    {errorId::confirmCancel, SeverityAsk, "Changes will be lost!",
     "Are you sure you want to cancel?"},
    {errorId::duplicateKey, SeverityNotice, "Duplicate Key Error",
     "Adding this record creates a duplicate entry for the key: %Message"},
    {errorId::autoIncrementFailed, SeverityAsk, "Auto Increment Error",
     "Attempts to automatically number this record have failed.|File: %File|Key: %Key|Error: "
     "%ErrorText.|Try Again?"},
    {errorId::fileLoadFailed, SeverityNotice, "File Load Error",
     "%File File Load Error.  Error: %ErrorText."},
    {errorId::beginningOfFile, SeverityAsk, "Beginning of File Error",
     "The beginning of the file %File was encountered. Do you want to start again from the end of "
     "the file?"},
    {errorId::endOfFile, SeverityAsk, "End of File Error",
     "The end of the file %File was encountered. Do you want to start again from the beginning?"},
    {errorId::fileCloseFailed, SeverityNotice, "File Access Error",
     "File %File could not be closed.  Error: %ErrorText."},
    {errorId::fileOpenFailed, SeverityStop, "File Access Error",
     "File %File could not be opened.  Error: %ErrorText."},
    {errorId::recordChangeFailed, SeverityNotice, "Record was not updated",
     "An error (%ErrorText) was experienced when making changes to the %File file."},
    {errorId::recordDeleteFailed, SeverityNotice, "Record was not deleted",
     "An error (%ErrorText) was experienced when deleting a record from the %File file."},
    {errorId::confirmDelete, SeverityAsk, "Confirm Delete",
     "Are you sure you want to delete the highlighted record?"},
    {errorId::saveRecord, SeverityAsk, "Save Record",
     "Do you want to save the changes to this record?"},
    {errorId::transactionCancelled, SeverityNotice, "Transaction cancelled",
     "Error: (%ErrorText) attempting to frame the transaction on %File."},
    {errorId::recordRetrievalFailed, SeverityNotice, "Record Retrieval Error",
     "Error: (%ErrorText) attempting to access a record from the %File file.  Returning to "
     "previous window."},
    {errorId::viewOpenFailed, SeverityNotice, "View Open Error",
     "Error: (%ErrorText) attempting to open the current VIEW. Filter and Range Limits ignored."},
    {errorId::recordAdded, SeverityAsk, "Record Added",
     "This record has been added to the file. Do you want to add another record?"},
    {errorId::recordHeld, SeverityNotice, "Record not read",
     "A record held by another station was encountered reading from the %File file."},
    {errorId::addNewRecord, SeverityNotice, "Add New Record?",
     "Record match not found, do you wish to add a new one?"},
    {errorId::valueNotInList, SeverityNotice, "Value Error",
     "The value of %Field must be in the list : %Message."},
    {errorId::noRecords, SeverityNotice, "No Records",
     "There are no records available to process."},
    {errorId::accessDenied, SeverityNotice, "Access Denied",
     "Could not get write access to %File so trying read-only."},
    {errorId::fileUsedBeforeOpen, SeverityInternal, "File Usage Error",
     "Attempt to use file (%File) before it was opened"},
    {errorId::unsupportedQueryColumn, SeverityNotice, "Unsupported QBE Column",
     "The saved QBE column, %Field is not supported. It will be dropped from the query."},
    {errorId::smtpError, SeverityNotice, "SMTP Error",
     "The following SMTP Error occurred: %Message "},
    {errorId::nntpError, SeverityNotice, "NNTP Error", "%Message "},
    {errorId::socketError, SeverityNotice, "Winsock Error", "%Message "},
    {errorId::wmfInvalidFile, SeverityStop, "WMF Parser Error",
     "The File %File is not a valid WMF file."},
    {errorId::wmfNextRecordFailed, SeverityStop, "WMF Parser Error",
     "Get next record from file %File failed."},
    {errorId::wmfIdNotFound, SeverityStop, "WMF Parser Error",
     "Cannot find %Field id. Parsing %File."},
    {errorId::wmfInvalidControl, SeverityStop, "WMF Parser Error",
     "Invalid %Field control found. Parsing %File."},
    {errorId::wmfQueueAddFailed, SeverityStop, "WMF Parser Error",
     "Adding record to queue failed. Parsing %File."},
    {errorId::reportCommentMalformed, SeverityNotice, "Report Writer Error",
     "Poorly Formed Comment String \"%Message\" at Position %Field."},
    {errorId::reportUnknownProperty, SeverityNotice, "Report Writer Error",
     "Unknown Property %Message."},
    {errorId::changedOrDeletedByAnotherStation, SeverityNotice, "Record Retrieval Error",
     "This record was changed or deleted by another station.|Error: (%ErrorText) attempting to "
     "access a record from the %File file."},
};

// Compares each pair of rows once, since j starts after i, and returns false at the first repeated
// id.
consteval bool idsAreDistinct() {
    for (std::size_t i = 0; i < std::size(rows); ++i)
        for (std::size_t j = i + 1; j < std::size(rows); ++j)
            if (rows[i].id == rows[j].id)
                return false;
    return true;
}
// Evaluated during compilation, so adding a row that reuses an id stops the build instead of
// producing a table holding that id twice.
static_assert(idsAreDistinct(), "an id stands twice in the built-in table");

consteval std::size_t packedSize() {
    // Starts at 2 for the row count that pack writes first.
    std::size_t size = 2;
    for (const Row& row : rows)
        size += 2 + 1 + 1 + row.title.size() + 1 + row.message.size();
    return size;
}

// Gives the one-byte length that precedes each text. It is reached only from pack, which runs at
// compile time, and a throw there is not a constant expression, so a text longer than 255
// characters fails the build instead of having its length wrapped.
constexpr std::uint8_t lengthByte(std::string_view text) {
    if (text.size() > 255)
        throw "a text of the packed table holds at most 255 characters";
    return static_cast<std::uint8_t>(text.size());
}

// Writes the rows in stored order, not id order. at ends exactly at packedSize() only because both
// functions walk the same fields in the same order, so a layout change here needs the same change
// in packedSize.
consteval std::array<std::uint8_t, packedSize()> pack() {
    std::array<std::uint8_t, packedSize()> bytes{};
    std::size_t at = 0;
    // put is the only writer; each text becomes a length byte followed by its characters, with no
    // terminator.
    auto put = [&](std::uint8_t byte) { bytes[at++] = byte; };
    auto putText = [&](std::string_view text) {
        put(lengthByte(text));
        for (char c : text)
            put(static_cast<std::uint8_t>(c));
    };
    // The count goes out low byte first: 52 rows give the bytes 52 and 0.
    constexpr std::size_t count = std::size(rows);
    put(static_cast<std::uint8_t>(count & 0xFF));
    put(static_cast<std::uint8_t>(count >> 8));
    for (const Row& row : rows) {
        // Ids are little-endian too: invalidKey, id 30, becomes 30 then 0.
        put(static_cast<std::uint8_t>(row.id & 0xFF));
        put(static_cast<std::uint8_t>(row.id >> 8));
        put(row.severity);
        putText(row.title);
        putText(row.message);
    }
    return bytes;
}

// constexpr makes pack run during compilation, so the bytes are built and checked before the
// program starts and have static storage for the whole run.
constexpr std::array<std::uint8_t, packedSize()> packed = pack();

} // namespace

// The span covers the whole array, count bytes included.
std::span<const std::uint8_t> builtInErrorTable() {
    return packed;
}

// Counts the rows directly; pack writes this same number into the first two bytes.
std::size_t builtInErrorCount() {
    return std::size(rows);
}

} // namespace tamberlo
