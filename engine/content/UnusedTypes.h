#pragma once
// Which registered component types no scene or template of a content folder uses, so that a screen that is
// built but can never be reached shows up as soon as the content is checked.
#include <string>
#include <vector>

namespace engine::content {

class ContentFolder;

struct UnusedType {
    std::string name;
    std::string sourceFile;  // where it was registered
};

// Concrete component types that no object of the folder's scenes and templates carries (a type counts as
// used when a component of it or of a type derived from it is used), sorted by name. Scenes or templates
// that do not load are skipped: their problems are the content check's.
std::vector<UnusedType> UnusedComponentTypes(ContentFolder& folder);

}  // namespace engine::content
