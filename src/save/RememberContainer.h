#pragma once
// RememberContainer: saves the entries of the Container beside it (item ID, count and entry ID
// of each, in order). Loading replaces the entries with the saved ones, keeping their IDs; a
// record without entries leaves the container empty.

#include <boost/describe/class.hpp>

#include "engine/Ref.h"
#include "save/ContainerData.h"
#include "save/Remember.h"

namespace Kelv {

class Container;

class RememberContainer : public Remember {
public:
    // The object's Container, looked up on first use.
    Kelv::Container* GetContainer();

    std::string SaveData() override;
    using Remember::LoadData;
    void LoadData(const std::string& stringData) override;

    BOOST_DESCRIBE_CLASS(RememberContainer, (Remember), (), (), ())

private:
    engine::Ref<Kelv::Container> container;
};

}  // namespace Kelv
