/*
 * Defines the shared statics; the banner gate starts closed.
 */
#include "Scripts/MyLodataData.h"

std::string MyLodataData::MyAdsType;
bool MyLodataData::isLogin = false;
std::string MyLodataData::userName;
