/*
 * Tests that writing a text that matches no item to an editable combo box resets ListIndex to -1
 * and keeps the written text.
 */
#include <gtest/gtest.h>

#include "tests/platform/forms/probe.h"

using namespace platform;
using namespace controltests;

namespace
{

TEST_F(ControlsTest, EditableComboLosesItsChosenItemWhenItsTextChanges)
{
    probe->Combo1.setListIndex(2);
    EXPECT_EQ(probe->Combo1.Text(), "tre");
    probe->Combo1.setText("tr");
    EXPECT_EQ(probe->Combo1.ListIndex(), -1);
    EXPECT_EQ(probe->Combo1.Text(), "tr");
    probe->Combo1.setListIndex(0);
    EXPECT_EQ(probe->Combo1.Text(), "uno");
}

} // namespace
