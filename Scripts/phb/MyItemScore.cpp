/*
 * Fills one row; the colour is set only on a match, so a reused row would stay green.
 */
#include "Scripts/phb/MyItemScore.h"

#include "Engine/UI/Text.h"
#include "Scripts/MyLodataData.h"

void MyItemScore::SetMyItemNameAndScore(const std::string& name, const std::string& score)
{
    if (name == MyLodataData::userName) myname->SetColor(Engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
    myname->SetText(name);
    myscore->SetText(score);
}
