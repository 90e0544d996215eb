// Profile values that say where the weather quantities stand in a document, shared by the
// extraction tests and benchmarks. Writes go to the current profile.
#pragma once

#include "storage/ProfileFile.h"

#include <initializer_list>
#include <string>
#include <string_view>

// Names where a quantity stands: its element and up to two attributes.
inline void DescribeQuantity(std::string_view quantity, std::string_view element,
                             std::string_view attribute1 = "", std::string_view attribute2 = "") {
    WriteProfileValue(quantity, "PARENT_TAG", element);
    WriteProfileValue(quantity, "SUBTAG1", attribute1);
    WriteProfileValue(quantity, "SUBTAG2", attribute2);
}

// Where the quantities stand in the sample answer (fixtures/extract/weather-answer.xml): the
// current values inside "fact", temperature and pressure as the mean of "min" and "max".
inline void DescribeSampleAnswer() {
    WriteProfileValue("XML", "PARENT_TAG", "fact");
    DescribeQuantity("TEMPERATURE", "temperature", "min", "max");
    DescribeQuantity("CLOUDNESS", "clouds", "code");
    DescribeQuantity("HUMIDITY", "humidity");
    DescribeQuantity("PRESSURE", "pressure", "min", "max");
    DescribeQuantity("WINDSPEED", "wind", "speed");
}

// The cloudiness list: "COUNT" and the entries under keys "1", "2" and so on.
inline void WriteCloudinessList(std::initializer_list<std::string_view> entries) {
    WriteProfileValue("CLOUDNESS", "COUNT", std::to_string(entries.size()));
    int key = 1;
    for (std::string_view entry : entries) {
        WriteProfileValue("CLOUDNESS", std::to_string(key++), entry);
    }
}
