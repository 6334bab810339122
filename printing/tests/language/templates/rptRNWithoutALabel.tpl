# A waybill page that lacks one of the labels the document language sets (lRep(10)).
Page rptRNWithoutALabel Width=595.5 Height=823.5 Orientation=1 Caption="Лист 1" Tag="1"
Defaults FontName="Liberation Sans" FontSize=8
Label lRep(13) Left=20 Top=660 Width=100 Height=14 Caption="Оформил"
Label lRep(1) Left=20 Top=30 Width=100 Height=14 Caption="Поставщик"
Label lRep(6) Left=20 Top=720 Width=100 Height=14 Caption="(подпись)"
Label lRep(9) Left=20 Top=60 Width=100 Height=14 Caption="Получатель"
Label lDat(0) Left=130 Top=660 Width=200 Height=14 Caption=""
Label lDat(1) Left=130 Top=30 Width=300 Height=14 Caption=""
Label lDat(2) Left=130 Top=60 Width=300 Height=14 Caption=""
