/*
 * Reads a named picture resource through a stream into a picture control's bitmap.
 */
#include "Pictures.h"

#include "Controls.h"
#include "Resources.h"
#include "Stream.h"

void LoadPicture(TImage& image, const std::string& name)
{
    const std::unique_ptr<TStream> stream = OpenResStream(name);
    image.Bitmap().LoadFromStream(*stream);
}
