// Walkers over the records of XML and JSON answers for the forecast reader.
#pragma once

#include "extract/ForecastLayout.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The text a field reference gives in one record; nothing when the record lacks it.
using FieldLookup = std::function<std::optional<std::string>(std::string_view reference)>;
// Called once per record, in document order; returns false to stop the walk.
using RecordVisitor = std::function<bool(const FieldLookup&)>;

// The elements named layout.list anywhere in the document (not inside one another).
void VisitXmlRecords(std::string_view answer, const ForecastLayout& layout,
                     const RecordVisitor& visit);
// The objects of the array layout.list, or the elements of its parallel arrays.
void VisitJsonRecords(std::string_view answer, const ForecastLayout& layout,
                      const RecordVisitor& visit);
