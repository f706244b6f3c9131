#include "support/DroitsOrdinaires.h"

#include "support/Pouvoirs.h"

namespace {

// The powers that pass over file modes: reading, writing and searching any file or folder, and acting on
// a file as its owner would (deleting in a sticky folder, changing its modes).
constexpr unsigned PouvoirsSurLesModes =
    (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);

}  // namespace

DroitsOrdinaires::DroitsOrdinaires()
{
    if (!LirePouvoirs(m_avant))
        return;
    if ((m_avant[0].effective & PouvoirsSurLesModes) != 0) {
        __user_cap_data_struct sans[_LINUX_CAPABILITY_U32S_3];
        for (int i = 0; i < _LINUX_CAPABILITY_U32S_3; ++i)
            sans[i] = m_avant[i];
        sans[0].effective &= ~PouvoirsSurLesModes;
        if (!EcrirePouvoirs(sans))
            return;
        m_change = true;
    }
    __user_cap_data_struct maintenant[_LINUX_CAPABILITY_U32S_3];
    m_tenus = LirePouvoirs(maintenant) && (maintenant[0].effective & PouvoirsSurLesModes) == 0;
}

DroitsOrdinaires::~DroitsOrdinaires()
{
    // Set aside from the effective set only, the powers are still permitted and can be taken back.
    if (m_change)
        EcrirePouvoirs(m_avant);
}
