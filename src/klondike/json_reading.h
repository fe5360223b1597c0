#pragma once

#include "framework/namespaces.h"
#include "framework/utils/json_mapping.h"

/// Helpers for records that check themselves while they are read.
namespace Tovrin {

/// Rejects well-formed JSON whose content is unusable, with the same error as a failed parse.
inline void RequireContent(bool condition, const char* complaint) {
    if (!condition) throw JsonError(complaint);
}

template <class Record>
void ReadRecordFields(JsonReader json, Record& record) {
    JsonDetail::FieldReader<Record> reader{json, record};
    record.VisitFields(reader);
}

}  // namespace Tovrin
