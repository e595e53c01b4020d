// Moving an object behind its siblings, under a parent and at the top of a scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/Scene.h"
#include "tests/support/EngineFixture.h"

namespace {

// Lists object names in their stored order, so that tests can compare the order before and after
// SetAsLastSibling. One template serves both a parent's children and a scene's roots, as it only
// needs elements that point to an object with a name.
template <typename List>
std::vector<std::string> Names(const List& objects) {
    std::vector<std::string> names;
    for (const auto& o : objects)
        names.push_back(o->name());
    return names;
}

class SiblingOrderTest : public testing_support::EngineTest {};

TEST_F(SiblingOrderTest, MovesAChildBehindItsSiblingsAndKeepsTheOthersInOrder) {
    LoadScene("S", [](engine::Scene& s) {
        auto& row = s.CreateObject("Row");
        for (const char* name : {"Spacer", "A", "B", "C"})
            row.CreateChild(name);
    });
    engine::SceneObject& row = *scene().Find("Row");
    scene().Find("Row/Spacer")->SetAsLastSibling();
    EXPECT_EQ(Names(row.children()), (std::vector<std::string>{"A", "B", "C", "Spacer"}));
    // Moving an object that is already last must change nothing.
    scene().Find("Row/Spacer")->SetAsLastSibling();
    EXPECT_EQ(Names(row.children()), (std::vector<std::string>{"A", "B", "C", "Spacer"}));
}

TEST_F(SiblingOrderTest, MovesATopLevelObjectBehindTheOtherTopLevelObjects) {
    LoadScene("S", [](engine::Scene& s) {
        for (const char* name : {"First", "Second", "Third"})
            s.CreateObject(name);
    });
    // A top-level object has no parent, so its order is that of the scene's root list.
    scene().Find("First")->SetAsLastSibling();
    EXPECT_EQ(Names(scene().roots()), (std::vector<std::string>{"Second", "Third", "First"}));
}

}  // namespace
