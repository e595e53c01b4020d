// The state digest: the same state gives the same digest, any change of a line changes it, and transforms
// count only to their stated precision.
#include <gtest/gtest.h>

#include "engine/base/Random.h"
#include "engine/content/StateSnapshot.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::content::TakeSnapshot;

// Each test loads a scene, changes one thing in the running engine and compares the digest of a
// new snapshot with an earlier one. The box pointer is filled in by the callback given to
// LoadScene, so a test must load its scene before it calls DigestWithBoxAt or touches the box. The
// digest text test needs no engine.
class StateSnapshotTest : public testing_support::EngineTest {
protected:
    std::uint64_t DigestWithBoxAt(glm::vec3 position) {
        box->transform().SetPosition(position);
        return TakeSnapshot(engine()).Digest();
    }
    engine::SceneObject* box = nullptr;
};

TEST_F(StateSnapshotTest, TransformsCountToFourDecimalsAndMinusZeroIsZero) {
    LoadScene("Box", [this](engine::Scene& scene) { box = &scene.CreateObject("Box"); });
    const std::uint64_t atOne = DigestWithBoxAt({1.0f, 0.0f, 0.0f});
    // To four decimals 1.00001 is 1.0000, so the digest holds; 1.001 below differs in the third
    // decimal and must change it.
    EXPECT_EQ(DigestWithBoxAt({1.00001f, 0.0f, 0.0f}), atOne);
    EXPECT_EQ(DigestWithBoxAt({1.0f, -0.00001f, 0.0f}), atOne);
    EXPECT_NE(DigestWithBoxAt({1.001f, 0.0f, 0.0f}), atOne);
}

TEST_F(StateSnapshotTest, SettingsActiveFlagsAndTheRandomSourceAreState) {
    LoadScene("Box", [this](engine::Scene& scene) { box = &scene.CreateObject("Box"); });
    const std::uint64_t before = TakeSnapshot(engine()).Digest();
    // Taking a snapshot must not itself change the state, or no two digests could be compared.
    EXPECT_EQ(TakeSnapshot(engine()).Digest(), before);
    engine().settings().SetInt("coins", 5);
    const std::uint64_t withSetting = TakeSnapshot(engine()).Digest();
    EXPECT_NE(withSetting, before);
    box->SetActive(false);
    const std::uint64_t inactive = TakeSnapshot(engine()).Digest();
    EXPECT_NE(inactive, withSetting);
    // Drawing one number moves the global source on. Each check compares with the digest just
    // before it, so each change has to show by itself.
    engine::Random::Global().NextBits();
    EXPECT_NE(TakeSnapshot(engine()).Digest(), inactive);
}

TEST(DigestText, IsSixteenHexDigitsAndReadsBack) {
    std::uint64_t digest = 0;
    EXPECT_EQ(engine::content::DigestText(0xabcULL), "0000000000000abc");
    ASSERT_TRUE(engine::content::ParseDigest("00000000DEADBEEF", digest));
    EXPECT_EQ(digest, 0xdeadbeefULL);
    // In turn: empty, 17 digits where 16 is the limit, a letter beyond f, a sign, and a prefix.
    for (const char* bad : {"", "12345678901234567", "12g4", "-1", "0x12"})
        EXPECT_FALSE(engine::content::ParseDigest(bad, digest)) << bad;
}

}  // namespace
