/*
 * Passes message boxes on to the face, counting each save-failure box it shows.
 */
#include "app/lists_watch.h"

#include "app/messages.h"

namespace bk {

void ListsWatch::showMessage(const Text& t) {
    // Only a text equal to kMessageSaveFailed adds to the count.
    if (t == kMessageSaveFailed) ++saveFailuresShown_;
    face_.showMessage(t);
}

}  // namespace bk
