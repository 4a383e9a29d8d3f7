// Scene helpers the game's views share.
#pragma once

namespace vt {
class GameObject;
}

namespace Extentions {

// Destroys every child of `container`. The children are listed first and then
// destroyed one by one; the destruction takes effect at the end of the frame, so
// the container still shows them until then.
void DestoryAllChild(vt::GameObject& container);

}  // namespace Extentions
