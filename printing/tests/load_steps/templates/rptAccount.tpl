# The invoice's labels that its load step rewords or hides by country, as designed.
Page rptAccount Width=595.5 Height=823.5 Orientation=1 Caption="Лист 1" Tag="1"
Defaults FontName="Liberation Sans" FontSize=8
Label lRep(0) Left=20 Top=60 Width=200 Height=14 Caption="Продавец"
Label lRep(11) Left=20 Top=700 Width=200 Height=14 Caption="Директор"
Label lRep(9) Left=20 Top=90 Width=200 Height=14 Caption="Покупатель"
Label lRep(12) Left=300 Top=700 Width=200 Height=14 Caption="Гл.бухгалтер"
Label lRep(1) Left=20 Top=75 Width=100 Height=14 Caption="ИНН"
Label lRep(23) Left=20 Top=105 Width=100 Height=14 Caption="ИНН"
Label lRep(7) Left=20 Top=30 Width=300 Height=20 Caption="Счет №"
Label lRep(8) Left=130 Top=75 Width=100 Height=14 Caption="КПП"
Label lRep(24) Left=130 Top=105 Width=100 Height=14 Caption="Л/с №"
