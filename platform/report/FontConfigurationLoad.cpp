#include "FontConfigurationLoad.h"
#include <fontconfig/fontconfig.h>

namespace tcecv::report {

// The configuration is the XML of every file under /etc/fonts, parsed at each start: a few
// milliseconds that the font engine would otherwise spend at the first font, on the caller's
// thread. Loading it twice at once would parse it twice, hence wait() before any font.
FontConfigurationLoad::FontConfigurationLoad() : m_thread([] { FcInit(); }) {}

FontConfigurationLoad::~FontConfigurationLoad()
{
    wait();
}

void FontConfigurationLoad::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace tcecv::report
