/*
 * Completes a chosen save path with its extension.
 */
#include "files/SaveName.h"

namespace kindra {

std::string SaveFileName(std::string_view chosen, std::string_view extension)
{
    std::string name(chosen);
    // An empty path becomes the bare extension, such as ".kdf".
    if (chosen.find(extension) == std::string_view::npos)
        name.append(extension);
    return name;
}

} // namespace kindra
