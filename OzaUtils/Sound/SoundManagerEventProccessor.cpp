/*
 * Destroying this component drops the current sound manager, so the next getInstance makes
 * another.
 */
#include "OzaUtils/Sound/SoundManagerEventProccessor.h"

#include "OzaUtils/Sound/SoundManager.h"

namespace OzaUtils::Sound {

void SoundManagerEventProccessor::OnDestroy() { SoundManager::reset(); }

} // namespace OzaUtils::Sound
