// Transactions of the preference stores: their changes are stored together or not at all,
// nested ones join the outer one, and a transaction's own reads see its changes.
#include "PrefsTestDir.h"
#include "platform/storage/PlainPrefs.h"
#include "platform/storage/SecurePrefs.h"

using eng::PlainPrefs;
using eng::PrefsDatabase;
using eng::SecurePrefs;

using PrefsTransaction = PrefsTestDir;

TEST_F(PrefsTransaction, ChangesAreStoredTogetherAtTheCommitAndReadBackMeanwhile) {
    SecurePrefs::SetInt("Gold", 10);
    {
        PrefsDatabase::Transaction tx;
        SecurePrefs::SetInt("Gold", 30);
        PlainPrefs::SetInt("GoldGotchaValue", 1);
        SecurePrefs::SetString("SkinData", "owned");
        EXPECT_EQ(SecurePrefs::GetInt("Gold"), 30) << "the transaction reads its own changes";
        EXPECT_TRUE(tx.Commit());
    }
    Reopen();
    EXPECT_EQ(SecurePrefs::GetInt("Gold"), 30);
    EXPECT_EQ(PlainPrefs::GetInt("GoldGotchaValue"), 1);
    EXPECT_EQ(SecurePrefs::GetString("SkinData"), "owned");
}

TEST_F(PrefsTransaction, OneEndedWithoutCommitOrWithAnAbandonedInnerOneStoresNothing) {
    SecurePrefs::SetInt("Gold", 10);
    PlainPrefs::SetInt("GoldGotchaValue", 0);
    struct Case {
        const char* name;
        bool innerCommits, outerCommits;
    };
    for (const Case& c : {Case{"outer not committed", true, false}, Case{"inner not committed", false, true}}) {
        SCOPED_TRACE(c.name);
        {
            PrefsDatabase::Transaction outer;
            SecurePrefs::SetInt("Gold", 99);
            {
                PrefsDatabase::Transaction inner;  // joins the outer one
                PlainPrefs::SetInt("GoldGotchaValue", 5);
                if (c.innerCommits) {
                    EXPECT_TRUE(inner.Commit());
                }
            }
            EXPECT_EQ(PlainPrefs::GetInt("GoldGotchaValue"), 5) << "an inner commit does not end the outer one";
            if (c.outerCommits) {
                EXPECT_FALSE(outer.Commit()) << "the abandoned inner part rolls the whole back";
            }
        }
        EXPECT_EQ(SecurePrefs::GetInt("Gold"), 10);
        EXPECT_EQ(PlainPrefs::GetInt("GoldGotchaValue"), 0);
        Reopen();
        EXPECT_EQ(SecurePrefs::GetInt("Gold"), 10);
        EXPECT_EQ(PlainPrefs::GetInt("GoldGotchaValue"), 0);
    }
}

TEST_F(PrefsTransaction, NestedCommitsJoinTheOuterOneAndRemovalsTakePart) {
    PlainPrefs::SetInt("EntranceCount", 3);
    {
        PrefsDatabase::Transaction outer;
        {
            PrefsDatabase::Transaction inner;
            SecurePrefs::SetInt("Cookie", 2);
            PlainPrefs::DeleteKey("EntranceCount");
            EXPECT_TRUE(inner.Commit());
        }
        EXPECT_FALSE(PlainPrefs::HasKey("EntranceCount"));
        EXPECT_TRUE(outer.Commit());
    }
    Reopen();
    EXPECT_EQ(SecurePrefs::GetInt("Cookie"), 2);
    EXPECT_FALSE(PlainPrefs::HasKey("EntranceCount"));
    // A scope that changes nothing leaves the store as it was.
    PrefsDatabase::Transaction idle;
    EXPECT_TRUE(idle.Commit());
    EXPECT_EQ(SecurePrefs::GetInt("Cookie"), 2);
}
