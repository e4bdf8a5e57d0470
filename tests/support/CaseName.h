#pragma once

#include <gtest/gtest.h>

#include <string>

// Names each case of a parameterised suite by its row's `name`, for INSTANTIATE_TEST_SUITE_P.
struct CaseName
{
    template <class Row> std::string operator()(const ::testing::TestParamInfo<Row>& row) const
    {
        return std::string(row.param.name);
    }
};
