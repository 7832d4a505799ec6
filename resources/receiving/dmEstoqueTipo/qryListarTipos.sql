select cdEstoqueTipo as "cdEstoqueTipo", nmEstoqueTipo as "nmEstoqueTipo"
from tbEstoqueTipo
where cdEstoqueTipo <> 0
order by cdEstoqueTipo
