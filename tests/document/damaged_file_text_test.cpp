/*
 * Checks the texts shown when a drawing file is damaged: the repair question for language 1 word
 * for word, and, for languages 0 to 2, that it opens with that language's load error text and
 * carries the quoted path and both page counts.
 */
#include "document/damaged_file_text.h"

#include <gtest/gtest.h>

using namespace velto;

TEST(DamagedFileTextTest, EnglishRepairQuestion) {
    EXPECT_EQ(RepairQuestionText(1, "/d/plan.spl8", 2, 5),
              "*** LOAD ERROR ***\n\nThe file \"/d/plan.spl8\" is corrupt.\n\n"
              "An analysis has shown that at least the first 2 of a total of 5 pages can be "
              "reconstructed.\n\nShould Velto try to repair the file?\n\n"
              "A new file will be created, Velto will be terminated and then restarted with the "
              "new file.");
}

TEST(DamagedFileTextTest, EveryLanguageNamesThePathAndBothCounts) {
    for (int language : {0, 1, 2}) {
        SCOPED_TRACE(language);
        const QString text = RepairQuestionText(language, "/d/x.spl8", 3, 17);
        EXPECT_TRUE(text.startsWith(LoadErrorText(language, "/d/x.spl8")));
        EXPECT_TRUE(text.contains("\"/d/x.spl8\""));
        // The spaces around each count keep "3" from matching inside "17" or the path; comparing
        // with the next language ((language + 1) % 3, so 2 checks against 0) shows that each
        // language has a text of its own.
        EXPECT_TRUE(text.contains(" 3 "));
        EXPECT_TRUE(text.contains(" 17 "));
        EXPECT_NE(text, RepairQuestionText((language + 1) % 3, "/d/x.spl8", 3, 17));
    }
}
