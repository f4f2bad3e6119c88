#pragma once
// Everything the game's ad placements use.
#include "platform/adsdk/ad_size.h"
#include "platform/adsdk/ad_types.h"
#include "platform/adsdk/banner_view.h"
#include "platform/adsdk/interstitial_ad.h"
#include "platform/adsdk/mobile_ads.h"
#include "platform/adsdk/rewarded_ad.h"
