#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// Preview helper for content authors: steps a sprite through the worn pictures of one
/// category folder.
class AssetViewHelper : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> sprite;
    /// Resource-folder prefix of the pictures shown ("DressUP").
    std::string address;
    /// The category folder number.
    int folderName = 0;
    int currentIndex = 1;

    static void Describe(engine::TypeBuilder<AssetViewHelper>& t);

    /// The next picture, wrapping from the last to 0.
    void ShowNextElement();
    /// The previous picture, wrapping from 0 to the last.
    void ShowPreviousElement();

private:
    int PictureCount() const;
    void Display();
};
