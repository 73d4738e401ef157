/*
 * Asks for a fresh banner on regained focus and shows it three seconds later, leaving Pump time to
 * settle the load.
 */
#include "Scripts/MyAds.h"

#include "Scripts/AdService.h"
#include "Scripts/MyLodataData.h"

void MyAds::Awake()
{
    // The name must match the one given to Invoke.
    RegisterInvokable("ShowMyBan", [this] { ShowMyBan(); });
}

void MyAds::OnApplicationFocus(bool focused)
{
    if (!focused || !MyLodataData::isLogin) return;
    if (AdService* ads = AdService::Find(*this)) ads->LoadExpressBannerAd();
    Invoke("ShowMyBan", 3.0f);
}

void MyAds::ShowMyBan()
{
    if (AdService* ads = AdService::Find(*this)) ads->ShowExpressBannerAd();
}
