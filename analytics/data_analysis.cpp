/*
 * Gives the records their starting JSON values: an empty object per data slot, then the two course
 * values.
 */
#include "analytics/data_analysis.h"

DataAnalysis::DataAnalysis() {
  data.fill(platform::Json::object());
  SetUp();
}

void DataAnalysis::SetUp() {
  course = platform::Json::array();
  literatureCourse = platform::Json{{"n", "alphabet"}};
}
